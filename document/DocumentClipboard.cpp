// The document's copies to the system clipboard.

#include "document/ImageDraw.h"

#include "platform/Clipboard.h"

void TImageDraw::CopyImageToClipboard(bool bMerged) const
{
    const TBitmap32& Picture = bMerged ? FBitmap : FSrcBmp;
    // Pasted elsewhere, transparent pixels would turn black.
    ka::CopyImageToClipboard(MergedOnto(Picture, ka::Color32(255, 255, 255)).ToImage());
}

void TImageDraw::CopyText(const QString& S)
{
    ka::CopyTextToClipboard(S);
}
