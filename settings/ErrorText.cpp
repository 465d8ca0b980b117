/*
 * Turns an exception into text for the user: a failed file write becomes the CannotSave sentence
 * with the file name and a reason, and any other exception keeps its what() text. WhyNotSaved
 * picks the reason. The two file-kind cases have their own texts, a system failure is looked up by
 * errno in ErrnoTexts, and an errno that is not listed falls back to the error's own detail.
 */
#include "settings/ErrorText.h"

#include "settings/LangText.h"

#include "common/KaErrors.h"

#include <cerrno>

namespace {

constexpr TTextId CannotSave{0, 11300}; // %1 the file, %2 why
constexpr TTextId NotRegular{0, 11307};
constexpr TTextId LinkNotToRegular{0, 11308};

// The reasons a save commonly fails for, in our words; others in the system's.
struct TErrnoText {
    int Number;
    TTextId Text;
};
// Some errno values share one text: EACCES and EPERM, and also ENOENT and ENOTDIR.
constexpr TErrnoText ErrnoTexts[] = {
    {ENOSPC, {0, 11301}}, {EDQUOT, {0, 11302}}, {EACCES, {0, 11303}}, {EPERM, {0, 11303}},
    {EROFS, {0, 11304}},  {EFBIG, {0, 11305}},  {ENOENT, {0, 11306}}, {ENOTDIR, {0, 11306}},
};

QString WhyNotSaved(const EFileWriteError& Error)
{
    switch (Error.Reason()) {
    case EFileWriteError::TReason::frNotRegular:
        return LangText(NotRegular);
    case EFileWriteError::TReason::frLinkNotToRegular:
        return LangText(LinkNotToRegular);
    case EFileWriteError::TReason::frSystem:
        // Only system failures go on to the errno lookup below.
        break;
    }
    for (const TErrnoText& Known : ErrnoTexts)
        if (Known.Number == Error.ErrorNumber())
            return LangText(Known.Text);
    return QString::fromStdString(Error.Detail());
}

} // namespace

QString ErrorText(const std::exception& Error)
{
    if (const auto* NotSaved = dynamic_cast<const EFileWriteError*>(&Error))
        return LangText(CannotSave).arg(QString::fromStdString(NotSaved->FileName()), WhyNotSaved(*NotSaved));
    return QString::fromUtf8(Error.what());
}
