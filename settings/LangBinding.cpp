#include "settings/LangBinding.h"

#include "settings/Global.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtCore/QVariant>

#include <memory>

namespace {

// Only its signal is used: every binding is a connection whose receiver is
// the bound object, so it ends when the object is destroyed.
class TLanguageSignal : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void Changed();
};

TLanguageSignal& LanguageSignal()
{
    static TLanguageSignal signal;
    return signal;
}

} // namespace

void BindText(QObject* Object, const char* Property, std::function<QString()> Make)
{
    const auto Apply = [Object, Property, Make = std::move(Make)] { Object->setProperty(Property, Make()); };
    Apply();
    QObject::connect(&LanguageSignal(), &TLanguageSignal::Changed, Object, Apply);
}

void BindText(QObject* Object, const char* Property, TTextId Id, bool WithColon)
{
    BindText(Object, Property, [Id, WithColon] { return LangText(Id, WithColon); });
}

void WhenLanguageChanges(QObject* Owner, std::function<void()> Action)
{
    QObject::connect(&LanguageSignal(), &TLanguageSignal::Changed, Owner, std::move(Action));
}

void ApplyToolkitLanguage()
{
    // Qt's own texts (file and colour dialogs, Yes, No, Cancel, page setup)
    // come from its translations; English needs none.
    static std::unique_ptr<QTranslator> Installed;
    if (Installed) {
        QCoreApplication::removeTranslator(Installed.get());
        Installed.reset();
    }
    if (LangIndex != 0 || !QCoreApplication::instance())
        return;
    auto Chinese = std::make_unique<QTranslator>();
    if (Chinese->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(Chinese.get()))
        Installed = std::move(Chinese);
}

void ApplyLanguage(int Index)
{
    LangIndex = Index == 0 ? 0 : 2;
    StoreLanguageIndex(LangIndex);
    AppTitle = LangText(0, 160);
    ApplyToolkitLanguage();
    Q_EMIT LanguageSignal().Changed();
}

#include "LangBinding.moc"
