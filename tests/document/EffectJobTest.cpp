// The preview of a job: exact for a small work, a reduced copy enlarged
// back for a large one.

#include "document/EffectJob.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectJob, APreviewIsExactUpToItsSizeAndReducedAboveIt)
{
    const TBitmap32 Work = test::Gradient(300, 200);
    const TEffectJob Invert(TEffectMode::emInvert);
    TBitmap32 Exact = Work;
    RunEffectJob(Exact, Invert, nullptr);

    bool IsExact = false;
    EXPECT_TRUE(test::SamePixels(PreviewEffectJob(Work, Invert, nullptr, 60'000, IsExact), Exact));
    EXPECT_TRUE(IsExact);

    const TBitmap32 Reduced = PreviewEffectJob(Work, Invert, nullptr, 6'000, IsExact);
    EXPECT_FALSE(IsExact);
    ASSERT_EQ(Reduced.BoundsRect(), Work.BoundsRect());
    // A smooth picture comes back close to the exact result.
    for (const QPoint P : {QPoint(150, 100), QPoint(40, 170)})
        EXPECT_NEAR(int(ka::RedOf(Reduced.Pixel(P.x(), P.y()))), int(ka::RedOf(Exact.Pixel(P.x(), P.y()))), 6);
}

} // namespace
