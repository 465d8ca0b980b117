/*
 * Tests copying from a document. CopyImageToClipboard(false) puts the working picture on the
 * system clipboard, flattened onto white. CopyImageToClipboard(true) puts the composed picture the
 * view shows. Copying text replaces the clipboard's picture. The stored copied image and copied
 * objects clear each other. Clipboard pictures are read back as TBitmap32 for pixel checks.
 */
#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "raster/BitmapDraw.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

// Alpha 128 over white gives green 255 × 127 / 255 = 127, which the half-transparent check expects
// within 1.
constexpr TColor32 HalfRed = ka::Color32(255, 0, 0, 128);

TBitmap32 ClipboardPicture()
{
    return TBitmap32::FromImage(QGuiApplication::clipboard()->image());
}

// The working picture is a gradient with a transparent and a half
// transparent pixel; a red object covers the composed picture's top row.
std::unique_ptr<TImageDraw> OpenPainted()
{
    // A 5 x 3 picture, small enough that each checked pixel can be named.
    auto Doc = std::make_unique<TImageDraw>(test::NewPicture(5, 3));
    Doc->SrcBmp() = test::Gradient(5, 3);
    Doc->SrcBmp().SetPixel(1, 1, ka::Color32(9, 9, 9, 0));
    Doc->SrcBmp().SetPixel(2, 1, HalfRed);
    Doc->InitBitmap();
    // Draw builds the composed Bitmap from the working picture; the tests read or paint that
    // bitmap.
    Doc->Draw();
    return Doc;
}

TEST(DocumentClipboard, TheWorkingPictureGoesOnWhite)
{
    const auto Doc = OpenPainted();
    Doc->CopyImageToClipboard(false);
    const TBitmap32 Copied = ClipboardPicture();
    ASSERT_EQ(Copied.Width(), 5);
    ASSERT_EQ(Copied.Height(), 3);
    EXPECT_EQ(Copied.Pixel(4, 2), test::Gradient(5, 3).Pixel(4, 2));
    // The fully transparent pixel comes out pure white; its own colour 9, 9, 9 is dropped.
    EXPECT_EQ(Copied.Pixel(1, 1), ka::Color32(255, 255, 255));
    const TColor32 Half = Copied.Pixel(2, 1);
    EXPECT_EQ(qAlpha(Half), 255);
    EXPECT_EQ(qRed(Half), 255);
    EXPECT_NEAR(qGreen(Half), 127, 1);
}

TEST(DocumentClipboard, TheComposedPictureIsWhatTheViewShows)
{
    const auto Doc = OpenPainted();
    // Blue is filled straight into the composed bitmap, so its top row differs from the working
    // picture. The copy must show blue there and the gradient below.
    ka::FillRect(Doc->Bitmap(), QRect(0, 0, 5, 1), ka::Color32(0, 0, 255));
    Doc->CopyImageToClipboard(true);
    const TBitmap32 Copied = ClipboardPicture();
    ASSERT_EQ(Copied.Width(), 5);
    EXPECT_EQ(Copied.Pixel(3, 0), ka::Color32(0, 0, 255));
    EXPECT_EQ(Copied.Pixel(3, 2), test::Gradient(5, 3).Pixel(3, 2));
}

TEST(DocumentClipboard, TextReplacesThePicture)
{
    OpenPainted()->CopyImageToClipboard(false);
    TImageDraw::CopyText(QStringLiteral("ruler 12 × 30"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ruler 12 × 30"));
    // After the text is copied, the clipboard holds no image.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

} // namespace

TEST(DocumentClipboard, CopiedImageAndCopiedObjectsExcludeEachOther)
{
    const auto Doc = OpenPainted();
    Doc->CopyImage();
    ASSERT_NE(TImageDraw::CopiedImage(), nullptr);
    EXPECT_TRUE(test::SamePixels(*TImageDraw::CopiedImage(), Doc->Bitmap()));
    EXPECT_TRUE(Doc->PasteEnabled()); // the copied image pastes as a sticker
    Doc->CopyShape();
    // Copying objects clears the stored copied image.
    EXPECT_EQ(TImageDraw::CopiedImage(), nullptr);
}
