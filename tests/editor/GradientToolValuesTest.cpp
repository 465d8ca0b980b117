// The gradient tool's mode and chosen gradient as the table keeps them, and
// the stops the panel and the fill take from it.

#include "editor/GradientToolValues.h"

#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

TEST(GradientToolValues, ModeAndChoiceSurviveDamageAndStayInRange)
{
    EXPECT_EQ(gradtool::Mode(nullptr), 0);
    TDataTable Gradients; // no properties, no rows: as a damaged file reads
    EXPECT_EQ(gradtool::Mode(&Gradients), 0);
    EXPECT_EQ(gradtool::Chosen(&Gradients), 0);

    gradtool::StoreMode(&Gradients, 4);
    EXPECT_EQ(gradtool::Mode(&Gradients), 4);
    gradtool::StoreMode(&Gradients, 2); // paints nothing: never taken
    EXPECT_EQ(gradtool::Mode(&Gradients), 4);
    Gradients.Props(2).SetValue(7); // out of range in the file
    EXPECT_EQ(gradtool::Mode(&Gradients), 0);

    Gradients.AddItem(QStringLiteral("a,ForeColor/BackColor,100/100,0/1"));
    Gradients.AddItem(QStringLiteral("b,255/16711680,100/50,0/1"));
    gradtool::StoreChosen(&Gradients, 1);
    EXPECT_EQ(gradtool::Chosen(&Gradients), 1);
    gradtool::StoreChosen(&Gradients, 5); // no such row: kept as it was
    EXPECT_EQ(gradtool::Chosen(&Gradients), 1);
    Gradients.Props(1).SetValue(40);
    EXPECT_EQ(gradtool::Chosen(&Gradients), 1); // the last row
}

TEST(GradientToolValues, StopsTakeThePanelsColoursAndOpacity)
{
    TDataTable Gradients;
    Gradients.AddItem(QStringLiteral("a,ForeColor/BackColor,100/100,0/1"));
    const TColor32 Red = ka::Color32(255, 0, 0), Blue = ka::Color32(0, 0, 255);
    const TGradientStops Stops = gradtool::Stops(&Gradients, 0, Red, Blue, 255);
    ASSERT_EQ(Stops.Colors.size(), 2u);
    EXPECT_EQ(Stops.Colors.front(), Red);
    EXPECT_EQ(Stops.Colors.back(), Blue);
    const TGradientStops Faint = gradtool::Stops(&Gradients, 0, Red, Blue, 51);
    EXPECT_EQ(ka::AlphaOf(Faint.Colors.front()), 51);
    Gradients.AddItem(QStringLiteral("a,ForeColor/BackColor,100/100,0/1,,,,,,,渐变,,Ramp"));
    EXPECT_EQ(gradtool::Name(&Gradients, 1, 2), QStringLiteral("Ramp"));
    EXPECT_EQ(gradtool::Name(&Gradients, 1, 0), QStringLiteral("渐变"));
    EXPECT_TRUE(gradtool::Name(&Gradients, 0, 2).isEmpty()); // a short row
    EXPECT_TRUE(gradtool::Name(&Gradients, 2, 2).isEmpty());
    // No such row: plain fore to back.
    const TGradientStops Plain = gradtool::Stops(&Gradients, 3, Red, Blue, 255);
    EXPECT_EQ(Plain.Colors, (std::vector<TColor32>{Red, Blue}));
}
