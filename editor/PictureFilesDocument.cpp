// A picture file with a document file beside it. The document is used only
// when it can be read and still belongs to the picture; otherwise it is kept
// aside under another name, never deleted, and the picture's own pixels
// open, so that neither the newer picture nor the old objects are lost.

#include "editor/PictureFiles.h"

#include "editor/FileTexts.h"

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Copying a folder may leave a picture a moment newer than its document.
constexpr qint64 NewerToleranceMs = 2000;

bool IsPictureNewer(const QString& Picture, const QString& DocumentFile)
{
    return QFileInfo(DocumentFile).lastModified().msecsTo(QFileInfo(Picture).lastModified()) > NewerToleranceMs;
}

// Whether the picture file declares the size of the document's working
// picture. A file whose header gives no size cannot tell; a turned photo may
// be shown upright or as stored, so either way round matches.
bool SizeMatches(const QString& Picture, const TImageDraw& Document)
{
    const TLoadedImage Header = ka::ReadImageHeader(Picture);
    if (Header.Status != TImageLoadStatus::lsOk)
        return true;
    const QSize Working(Document.SrcBmp().Width(), Document.SrcBmp().Height());
    return Header.Size == Working || Header.Size.transposed() == Working;
}

QString NameOf(const QString& Path)
{
    return QFileInfo(Path).fileName();
}

} // namespace

TPictureFiles::TDocumentFileOutcome TPictureFiles::OpenDocumentFile(const TDocumentSource& From)
{
    const QString& Picture = From.ImageFile;
    const QString DocumentFile = ka::FindDocumentFile(Picture);
    std::unique_ptr<TImageDraw> Built;
    try {
        Built = std::make_unique<TImageDraw>(TDocumentSource(From));
    } catch (const ka::EDocumentFileError& Damage) {
        // Without the picture's own pixels there is nothing to open instead.
        if (ka::ReadImageFile(Picture).Status != TImageLoadStatus::lsOk)
            throw;
        // Kept as it is: what it holds may still be recovered by hand.
        const QString Aside = ka::SetDocumentFileAside(DocumentFile);
        FHost.Inform(LangText(tx::DocumentDamaged).arg(NameOf(Picture), NameOf(Aside)) + u"\n\n"_s +
                     QString::fromUtf8(Damage.what()));
        return {};
    }
    if (!IsPictureNewer(Picture, DocumentFile) && SizeMatches(Picture, *Built))
        return {std::move(Built)};

    const QString Question =
        LangText(tx::DocumentOlderThanPicture).arg(NameOf(Picture), NameOf(ka::DocumentFileAsideName(DocumentFile)));
    switch (FHost.Ask(Question, TAskButtons::YesNoCancel, TAnswer::Yes)) {
    case TAnswer::Cancel:
        return {nullptr, true};
    case TAnswer::No:
        return {std::move(Built)};
    case TAnswer::Yes:
        break;
    }
    ka::SetDocumentFileAside(DocumentFile);
    return {};
}
