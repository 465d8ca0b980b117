/*
 * Checks that TGalleryThumbs hands out a category's missing thumbnails as jobs in row order, keeps
 * a finished thumbnail only while its picture is still in that category and the job's box is still
 * the current one, and forgets every thumbnail when the box changes.
 */
#include "GalleryTestSupport.h"

#include "gallery/GalleryThumbs.h"

using namespace Qt::StringLiterals;

namespace {

// Fakes a finished read: the job comes back with an unfilled image of exactly its box, so no file
// is decoded.
TThumbResult Finished(const TThumbJob& Job)
{
    TThumbResult result;
    result.Job = Job;
    result.Thumbnail = QImage(Job.Box, QImage::Format_RGB32);
    return result;
}

} // namespace

TEST_F(GalleryTest, ThumbnailsAreAskedForInRowOrderAndKeptOnlyWhileStillWanted)
{
    auto catalog = Open();
    const QString source = Picture(u"a.png"_s);
    for (int i = 0; i < 3; ++i)
        catalog->AddPicture(source, 1);
    TGalleryThumbs thumbs;
    thumbs.SetBox({60, 45});

    const std::vector<TThumbJob> jobs = thumbs.MissingJobs(*catalog, 1);
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].FileNumber, 1);
    EXPECT_EQ(jobs[0].FileName, Folder() + u"Files/1.png"_s);
    EXPECT_EQ(jobs[0].Box, QSize(60, 45));
    ASSERT_TRUE(thumbs.Accept(Finished(jobs[0]), *catalog));
    EXPECT_TRUE(thumbs.Find(1));
    // Picture 1, once accepted, is no longer missing, so the next job starts at picture 2.
    EXPECT_EQ(thumbs.MissingJobs(*catalog, 1).front().FileNumber, 2);

    // Picture 2 is removed and 3 moved to another category while read.
    const TThumbJob &second = jobs[1], &third = jobs[2];
    catalog->RemovePicture(1, 2, true);
    catalog->MovePictures(1, {3}, 2);
    // Both jobs were handed out before the change; picture 2 is gone and picture 3 now sits in
    // category 2, so neither result is kept.
    EXPECT_FALSE(thumbs.Accept(Finished(second), *catalog));
    EXPECT_FALSE(thumbs.Accept(Finished(third), *catalog));
    EXPECT_FALSE(thumbs.Find(2));
    EXPECT_TRUE(thumbs.MissingJobs(*catalog, 1).empty()); // the category is complete

    // A new size drops every thumbnail, and one made at the old size with it.
    const TThumbJob atOldSize = thumbs.MissingJobs(*catalog, 2).front();
    thumbs.SetBox({100, 75});
    EXPECT_FALSE(thumbs.Find(1));
    EXPECT_FALSE(thumbs.Accept(Finished(atOldSize), *catalog));
    // Jobs handed out after the change carry the new box.
    EXPECT_EQ(thumbs.MissingJobs(*catalog, 1).front().Box, QSize(100, 75));
}
