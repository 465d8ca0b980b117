// The document's copies to the system clipboard.

#include "document/ImageDraw.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

constexpr TColor32 OpaqueWhite = ka::Color32(255, 255, 255);

// A plain QCoreApplication has no clipboard; asking it for one would crash.
QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void TImageDraw::CopyImageToClipboard(bool bMerged) const
{
    QClipboard* Clipboard = SystemClipboard();
    if (!Clipboard)
        return;
    const TBitmap32& Picture = bMerged ? FBitmap : FSrcBmp;
    // Pasted elsewhere, transparent pixels would turn black.
    Clipboard->setImage(MergedOnto(Picture, OpaqueWhite).ToImage());
}

void TImageDraw::CopyText(const QString& S)
{
    if (QClipboard* Clipboard = SystemClipboard())
        Clipboard->setText(S);
}
