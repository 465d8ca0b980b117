#include "GalleryTestSupport.h"

#include "gallery/GalleryGridView.h"
#include "gallery/ImageGalleryForm.h"
#include "gallery/ThumbnailCache.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

class GalleryWindowTest : public GalleryTest {
protected:
    std::unique_ptr<TfrmImageGallery> OpenWindow()
    {
        auto window = std::make_unique<TfrmImageGallery>(
            Folder(), std::make_unique<TThumbnailCache>(Source(u"cache"_s)));
        window->resize(600, 400);
        window->show();
        return window;
    }
    // Runs the event loop until Done holds or two seconds pass.
    static bool WaitFor(const std::function<bool()>& Done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!Done() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return Done();
    }
    static int Thumbnails(TGalleryGridView& Grid)
    {
        return int(std::count_if(Grid.Pictures().begin(), Grid.Pictures().end(),
                                 [](const TGridPicture& P) { return !P.Thumb.isNull(); }));
    }
};

} // namespace

TEST_F(GalleryWindowTest, ShowsPicturesAddedElsewhereWithTheirThumbnails)
{
    auto window = OpenWindow();
    TGalleryGridView& grid = window->Grid();
    const int shown = window->CurrentCategory();
    EXPECT_TRUE(grid.Pictures().empty());

    auto other = Open();
    other->AddPicture(Picture(u"a.png"_s, 400, 100), shown);
    other->AddPicture(Picture(u"b.png"_s, 40, 30), shown);
    ASSERT_TRUE(WaitFor([&] { return Thumbnails(grid) == 2; })) << grid.Pictures().size() << " shown";
    EXPECT_EQ(grid.Pictures()[0].Thumb.size(), QSize(60, 15));
    EXPECT_EQ(grid.Pictures()[1].Thumb.size(), QSize(40, 30));
}
