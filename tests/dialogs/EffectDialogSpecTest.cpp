// The dialogs' descriptions of the catalogue effects and the values they
// remember in the settings.

#include "dialogs/EffectDialogSpec.h"

#include "document/EffectKinds.h"
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

ka::TEffectDialogValues Values(std::vector<int> Sliders, int Edges = 0)
{
    ka::TEffectDialogValues V;
    V.Sliders = std::move(Sliders);
    V.Edges = Edges;
    return V;
}

TEST(EffectDialogSpec, EveryDialogEffectHasSoundRangesAndCellsOfItsOwn)
{
    std::map<int, int> CellOwner; // remembered cell -> mode
    const auto Claim = [&CellOwner](int Cell, int Mode) {
        if (Cell < 0)
            return;
        const auto [It, New] = CellOwner.emplace(Cell, Mode);
        EXPECT_TRUE(New || It->second == Mode) << "cell " << Cell << " of modes " << It->second << " and " << Mode;
    };
    for (int M = int(TEffectMode::emBlur); M <= int(TEffectMode::emStyleHeart); ++M) {
        const auto Mode = TEffectMode(M);
        const auto Spec = ka::EffectDialogSpec(Mode);
        ASSERT_EQ(Spec.has_value(), !ka::RunsAtOnce(Mode)) << M;
        if (!Spec)
            continue;
        EXPECT_EQ(Spec->Mode, Mode);
        ASSERT_FALSE(Spec->Sliders.empty()) << M;
        for (const ka::TEffectSlider& S : Spec->Sliders) {
            EXPECT_LE(S.Min, S.Default) << M;
            EXPECT_LE(S.Default, S.Max) << M;
            Claim(S.Cell, M);
        }
        for (const int Cell : {Spec->OptionCell, Spec->ColorCell, Spec->BlendModeCell, Spec->EdgesCell})
            Claim(Cell, M);
    }
    EXPECT_FALSE(ka::EffectDialogSpec(TEffectMode::emRotate));
    EXPECT_FALSE(ka::EffectDialogSpec(TEffectMode::emMosaic));
}

TEST(EffectDialogSpec, RememberedValuesSurviveAndDamagedCellsGiveDefaults)
{
    const ka::TEffectDialogSpec Blend = *ka::EffectDialogSpec(TEffectMode::emBlendMode);
    const ka::TEffectDialogSpec Torn = *ka::EffectDialogSpec(TEffectMode::emTorn);
    // No settings at all, and a short row, give the defaults.
    TRow Short;
    for (const TRow* Settings : {static_cast<const TRow*>(nullptr), static_cast<const TRow*>(&Short)}) {
        const ka::TEffectDialogValues V = ka::LoadEffectValues(Torn, Settings);
        EXPECT_EQ(V.Sliders, std::vector<int>{12});
        EXPECT_EQ(V.Edges, 12);
        EXPECT_FALSE(V.Option);
    }

    TRow Row;
    ka::TEffectDialogValues Chosen = ka::LoadEffectValues(Blend, nullptr);
    Chosen.Sliders = {35};
    Chosen.Color = 0xFF123456;
    Chosen.BlendMode = 7;
    ka::StoreEffectValues(Blend, Chosen, Row);
    const ka::TEffectDialogValues Back = ka::LoadEffectValues(Blend, &Row);
    EXPECT_EQ(Back.Sliders, Chosen.Sliders);
    EXPECT_EQ(Back.Color, Chosen.Color);
    EXPECT_EQ(Back.BlendMode, 7);

    // Damaged cells: not numbers, out of range, a colour beyond 24 bits.
    Row.Items(Blend.Sliders[0].Cell).SetText(QStringLiteral("9999"));
    Row.Items(Blend.ColorCell).SetText(QStringLiteral("-5"));
    Row.Items(Blend.BlendModeCell).SetText(QStringLiteral("abc"));
    const ka::TEffectDialogValues Damaged = ka::LoadEffectValues(Blend, &Row);
    EXPECT_EQ(Damaged.Sliders, std::vector<int>{100});
    EXPECT_EQ(Damaged.Color, Blend.ColorDefault);
    EXPECT_EQ(Damaged.BlendMode, 0);
    ka::TEffectDialogValues Jagged = Values({9}, 99);
    Jagged.Option = true;
    ka::StoreEffectValues(Torn, Jagged, Row);
    EXPECT_EQ(ka::LoadEffectValues(Torn, &Row).Edges, Torn.EdgesDefault);
    EXPECT_TRUE(ka::LoadEffectValues(Torn, &Row).Option);
}

TEST(EffectDialogSpec, TheValuesBecomeTheRunOfTheEffect)
{
    const ka::TEffectDialogSpec Adjust = *ka::EffectDialogSpec(TEffectMode::emColorAdjust);
    const TEffectJob A = ka::EffectJobOf(Adjust, Values({1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(A.Adjust);
    EXPECT_EQ(A.Adjust->Hue, 1);
    EXPECT_EQ(A.Adjust->Saturation, 2);
    EXPECT_EQ(A.Adjust->Lightness, 3);
    EXPECT_EQ(A.Adjust->Brightness, 4);
    EXPECT_EQ(A.Adjust->Contrast, 5);
    EXPECT_EQ(A.Adjust->BalanceBlue, 8);
    EXPECT_FALSE(A.Adjust->PreserveLuminosity);

    const TEffectJob Lomo = ka::EffectJobOf(*ka::EffectDialogSpec(TEffectMode::emLomo), Values({80, 15, 50, 25}));
    EXPECT_EQ(Lomo.Mode, TEffectMode::emLomo);
    EXPECT_EQ(Lomo.Params.Value4, 25);
    const TEffectJob Fade = ka::EffectJobOf(*ka::EffectDialogSpec(TEffectMode::emFade), Values({40}, 5));
    EXPECT_EQ(Fade.Params.Value, 40);
    EXPECT_EQ(Fade.Params.Direction, 5);
}

} // namespace
