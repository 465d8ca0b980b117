// Secrets in a document's picture and in its stickers: found where they
// show, covered in the working picture, the original and the sticker's
// own picture, and gone from what a save writes.

#include "TextPictures.h"

#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "objects/ShapeGeometry.h"
#include "objects/ImageSmall.h"
#include "objects/ShapeRows.h"
#include "storage/KaPresets.h"
#include "text/DocumentSecrets.h"
#include "text/TextRecognition.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh folder, preset tables built in it, and a document made from a text
// picture with one sticker pasted on it.
struct DocumentSecrets : testing::Test {
    QTemporaryDir Folder;
    // Folder is declared before Presets, and members are initialised in declaration order, so the
    // folder exists when the tables are built in it.
    TPresetTables Presets = CreatePresetTables(Folder.path() + u'/', {u"Noto Sans"_s, u"Text"_s});
    std::unique_ptr<TImageDraw> Doc;

    // A picture with an e-mail address beside an ordinary word, and a
    // sticker with a phone number pasted below it.
    void SetUp() override
    {
        TDocumentSource Source;
        Source.Picture = test::TextPicture(u"Contact alice.smith@example.com today"_s, 480, 140, 14);
        Source.FromClipboard = true;
        Doc = std::make_unique<TImageDraw>(std::move(Source));
        // The tool, shadow, reflection and object-gradient tables are attached before InitBitmap,
        // Paste and Draw run.
        Doc->SetPropDT(Presets.PropDT.get());
        Doc->SetShadowDT(Presets.ShadowDT.get());
        Doc->SetReflectDT(Presets.ReflectDT.get());
        Doc->SetObjGradientDT(Presets.ObjGradientDT.get());
        Doc->InitBitmap();
        const TBitmap32 Note = test::TextPicture(u"Call +1 415 555 0132 now"_s, 260, 40, 14);
        // The sticker's own picture holds the phone number, so the two secrets come from different
        // sources.
        Doc->Paste(10, 80, &Note);
        Doc->Draw();
    }

    QString ReadAll(const TBitmap32& Picture) const
    {
        // Reads the whole picture, so the checks below see every word still readable after
        // covering.
        return ka::RecognizeText(Picture, Picture.BoundsRect(), ka::TTextLanguage::English).Text();
    }
    // The sticker is row 0 of the document's object table; the cast expects that row's shape to be
    // a TImgSmall.
    const TImgSmall& Sticker() const { return *dynamic_cast<const TImgSmall*>(ka::ShapeOf(*Doc->DT().Items(0))); }
};

} // namespace

TEST_F(DocumentSecrets, FindsSecretsInThePictureAndInStickersWhereTheyShow)
{
    // One source is the document picture and the other is the sticker's own picture.
    const std::vector<ka::TTextSource> Sources = ka::TextSources(*Doc);
    ASSERT_EQ(Sources.size(), 2u);
    const std::vector<ka::TReadSource> Read = ka::ReadTextSources(Sources, ka::TTextLanguage::English);
    EXPECT_FALSE(ka::ReadingCancelled(Read));
    const std::vector<ka::TDocumentSecret> Secrets = ka::FindDocumentSecrets(Read, {});
    // On a count mismatch the message prints both read texts, to show what the recogniser actually
    // saw.
    ASSERT_EQ(Secrets.size(), 2u) << (Read[0].Read.Text() + u" / "_s + Read[1].Read.Text()).toStdString();
    EXPECT_EQ(Secrets[0].Found.Kind, ka::TSecretKind::Email);
    EXPECT_EQ(Secrets[0].StickerRow, -1);
    // A secret on the picture itself needs no offset, so its shown box equals its found box.
    EXPECT_EQ(Secrets[0].Shown, Secrets[0].Found.Box);
    EXPECT_EQ(Secrets[1].Found.Kind, ka::TSecretKind::Phone);
    EXPECT_EQ(Secrets[1].Found.Text, u"+1 415 555 0132"_s);
    EXPECT_EQ(Secrets[1].StickerRow, 0);
    // On the picture the sticker's box is moved to where the sticker lies.
    const QRect StickerBox = ka::ToQRect(Sticker().SRect());
    EXPECT_TRUE(StickerBox.contains(Secrets[1].Shown));
    // The shown box is the found box shifted by the sticker's top-left corner: a box found at (5,
    // 3) in a sticker at (10, 80) shows at (15, 83).
    EXPECT_EQ(Secrets[1].Shown.topLeft() - Secrets[1].Found.Box.topLeft(), StickerBox.topLeft());

    // Cancelled before reading starts: the result is marked cancelled and holds one entry instead
    // of two.
    const std::atomic_bool Cancelled = true;
    const std::vector<ka::TReadSource> Stopped = ka::ReadTextSources(Sources, ka::TTextLanguage::English, &Cancelled);
    EXPECT_TRUE(ka::ReadingCancelled(Stopped));
    EXPECT_EQ(Stopped.size(), 1u);
}

TEST_F(DocumentSecrets, CoveredSecretsAreGoneFromEverythingSavedAndTheWordsAroundStay)
{
    const std::vector<ka::TDocumentSecret> Secrets =
        ka::FindDocumentSecrets(ka::ReadTextSources(ka::TextSources(*Doc), ka::TTextLanguage::English), {});
    ASSERT_EQ(Secrets.size(), 2u);
    // Covers both secrets with solid blocks of opaque black, no smaller than MinRedactBlock.
    ASSERT_TRUE(ka::RedactSecrets(*Doc, Secrets, {ka::TRedactStyle::Solid, 0xFF000000u, ka::MinRedactBlock}));
    const QString File = Folder.filePath(u"r.png"_s);
    Doc->SaveAs(File);

    TDataTable DT, FileDT, SelectionDT;
    // The document data is saved beside the picture under the same name with .qlda added, and that
    // file is read back directly.
    QFile Stored(File + u".qlda"_s);
    ASSERT_TRUE(Stored.open(QIODevice::ReadOnly));
    const ka::TDocumentPictures Pictures =
        ka::ReadDocument(Stored.readAll(), {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
    // Both the original and the working picture from the saved file are checked.
    for (const TBitmap32* Picture : {&Pictures.OriBmp, &Pictures.SrcBmp}) {
        const QString Read = ReadAll(*Picture);
        EXPECT_FALSE(Read.contains(u"example"_s)) << Read.toStdString();
        // The words on either side of the address must stay readable, so the cover is limited to
        // the secret itself.
        EXPECT_TRUE(Read.contains(u"Contact"_s) && Read.contains(u"today"_s)) << Read.toStdString();
    }
    ASSERT_EQ(Pictures.StickerImages.size(), 1u);
    const QString OnSticker = ReadAll(Pictures.StickerImages[0]);
    // The sticker's own stored picture is covered too, not only the place where it shows on the
    // document.
    EXPECT_FALSE(OnSticker.contains(u"415"_s)) << OnSticker.toStdString();
    EXPECT_TRUE(OnSticker.contains(u"Call"_s)) << OnSticker.toStdString();
    // With no secrets to cover, RedactSecrets returns false.
    EXPECT_FALSE(ka::RedactSecrets(*Doc, {}, {}));
}
