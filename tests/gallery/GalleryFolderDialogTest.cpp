/*
 * Drives the gallery folder dialog through its own buttons. One test checks the folder it proposes
 * and the clipart table it writes on construction. The other test feeds it three paths and checks
 * whether OK closes it or a message box appears. The helpers find a button by its translated
 * caption and press OK while a zero timer reads and accepts any modal message box.
 */
#include "GalleryTestSupport.h"

#include "gallery/GalleryCliparts.h"
#include "gallery/GalleryFolderDialog.h"
#include "gallery/GalleryTexts.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPushButton* Button(const QDialog& Dialog, TTextId Id)
{
    // Buttons are matched on the text LangText gives, so the match follows the current language.
    // ADD_FAILURE is non-fatal, so the function still returns, with null.
    for (QPushButton* button : Dialog.findChildren<QPushButton*>())
        if (button->text() == LangText(Id))
            return button;
    ADD_FAILURE() << "no button " << Id.Section << ':' << Id.Index;
    return nullptr;
}

// Clicks OK and returns the text of the message box that shows, if any.
QString ClickOk(TfrmInitGalleryDir& Dialog)
{
    QString message;
    // The zero timer fires inside the modal loop a message box starts, so it can read the box and
    // accept it instead of the click blocking. If no modal widget is active when it fires, message
    // stays empty.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    Button(Dialog, gtx::Ok)->click();
    // Runs the pending timer when the click opened no box, so the lambda has fired before the
    // captured message goes out of scope.
    QApplication::processEvents();
    return message;
}

} // namespace

TEST_F(GalleryTest, TheFolderDialogProposesAFolderAndPreparesTheClipartSet)
{
    TfrmInitGalleryDir dialog(Source(u"data/"_s), Source(u"app/"_s));
    EXPECT_EQ(dialog.windowTitle(), LangText(gtx::MyGallery));
    // The proposal must end with the translated gallery name followed by a slash.
    const QString proposed = dialog.findChild<QLineEdit*>()->text();
    EXPECT_TRUE(proposed.endsWith(u'/' + LangText(gtx::MyGallery) + u'/')) << proposed.toStdString();
    TDataTable list;
    // Constructing the dialog has already written the clipart table: three rows, with the
    // translated first category in row 1.
    list.Load(gallery::ClipartsFolder(Source(u"data/"_s)) + u"DIRovez.db"_s);
    ASSERT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.Items(1)->Items(1).Text(), LangText(gtx::ClipartCategory1));
}

TEST_F(GalleryTest, TheFolderDialogKeepsAskingUntilAFolderCanBeMade)
{
    Write(Source(u"a-file"_s), "x");
    struct Case {
        QString Path;
        bool Accepted;
    };
    // An empty path and a path below a regular file are refused with a message. A new folder is
    // accepted and created, and GalleryFolder returns it with a trailing slash.
    const Case cases[] = {
        {u""_s, false},
        {Source(u"a-file/below"_s), false},
        {Source(u"new gallery"_s), true},
    };
    for (const Case& c : cases) {
        TfrmInitGalleryDir dialog(Source(u"data/"_s), Source(u"app/"_s));
        dialog.SetPath(c.Path);
        // open() shows the dialog without blocking, so the test can click OK and then read
        // result().
        dialog.open();
        const QString message = ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.Accepted) << c.Path.toStdString();
        EXPECT_EQ(message.isEmpty(), c.Accepted) << message.toStdString();
        if (c.Accepted) {
            EXPECT_EQ(dialog.GalleryFolder(), c.Path + u'/');
            EXPECT_TRUE(QFileInfo(c.Path).isDir());
        }
    }
}
