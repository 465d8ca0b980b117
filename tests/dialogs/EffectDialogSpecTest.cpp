// The dialogs' descriptions of the catalogue effects and the values they
// remember in the settings.

#include "dialogs/EffectDialogSpec.h"

#include "document/EffectKinds.h"
#include "raster/EffectCatalogue.h"
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds dialog values with only sliders and edges set; every other field keeps its default.
ka::TEffectDialogValues Values(std::vector<int> Sliders, int Edges = 0)
{
    ka::TEffectDialogValues V;
    V.Sliders = std::move(Sliders);
    V.Edges = Edges;
    return V;
}

// Over every mode from emBlur to emStyleHeart, a spec exists exactly when the mode does not run at
// once. Each spec has sliders, each slider keeps Min at most Default at most Max, and no
// remembered cell belongs to two modes.
TEST(EffectDialogSpec, EveryDialogEffectHasSoundRangesAndCellsOfItsOwn)
{
    std::map<int, int> CellOwner; // remembered cell -> mode
    const auto Claim = [&CellOwner](int Cell, int Mode) {
        // Negative cells mean "not remembered" and take part in no claim.
        if (Cell < 0)
            return;
        // emplace keeps the first owner, so a later claim passes only when it comes from that same
        // mode.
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
        // The option, colour, blend mode and edges cells share the cell space with the sliders.
        for (const int Cell : {Spec->OptionCell, Spec->ColorCell, Spec->BlendModeCell, Spec->EdgesCell})
            Claim(Cell, M);
    }
    EXPECT_FALSE(ka::EffectDialogSpec(TEffectMode::emMosaic));
}

// The dialogs propose what the command line and the engine take as the
// effect's range and default: the catalogue is the one source.
TEST(EffectDialogSpec, RangesAndDefaultsAreTheCatalogues)
{
    // Catalogue params are read in order. Colour, blend mode, direction and option params map to
    // fixed spec fields, and every other param is the next slider, so the spec's slider order must
    // follow the catalogue's param order.
    for (const ka::TEffectInfo& Info : ka::EffectCatalogue()) {
        const auto Spec = ka::EffectDialogSpec(Info.Mode);
        if (!Spec)
            continue;
        size_t Slider = 0;
        for (const ka::TEffectParam& P : Info.Params) {
            SCOPED_TRACE(std::string(Info.Name) + " " + P.Label);
            switch (P.Field) {
            case ka::TEffectField::Color:
                EXPECT_TRUE(Spec->HasColor);
                // Only the low 24 bits are compared, so the spec's default colour may carry any
                // top byte.
                EXPECT_EQ(Spec->ColorDefault & 0xFFFFFF, TColor32(P.Default));
                break;
            case ka::TEffectField::BlendMode: EXPECT_TRUE(Spec->HasBlendMode); break;
            case ka::TEffectField::Direction: EXPECT_EQ(Spec->EdgesDefault, P.Default); break;
            case ka::TEffectField::Option: EXPECT_EQ(Spec->OptionDefault, P.Default != 0); break;
            default:
                ASSERT_LT(Slider, Spec->Sliders.size());
                EXPECT_EQ(Spec->Sliders[Slider].Min, P.Min);
                EXPECT_EQ(Spec->Sliders[Slider].Max, P.Max);
                EXPECT_EQ(Spec->Sliders[Slider].Default, P.Default);
                ++Slider;
            }
        }
        // The spec may have no sliders beyond those the catalogue names.
        EXPECT_EQ(Slider, Spec->Sliders.size()) << Info.Name;
    }
}

TEST(EffectDialogSpec, FreeRotationAndSkewUseTheOneValueDialog)
{
    // Rotation takes -90 to 90 with 0 when nothing is remembered, and its one slider becomes the
    // job's Angle. Skew's slider goes into Params.Value instead, leaving Value2 at 0.
    const ka::TEffectDialogSpec Rotate = *ka::EffectDialogSpec(TEffectMode::emRotate);
    ASSERT_EQ(Rotate.Sliders.size(), 1u);
    EXPECT_EQ(Rotate.Sliders[0].Min, -90);
    EXPECT_EQ(Rotate.Sliders[0].Max, 90);
    EXPECT_EQ(ka::LoadEffectValues(Rotate, nullptr).Sliders, std::vector<int>{0});
    EXPECT_EQ(ka::EffectJobOf(Rotate, Values({-35})).Angle, -35);
    const ka::TEffectDialogSpec Skew = *ka::EffectDialogSpec(TEffectMode::emSkew);
    EXPECT_EQ(Skew.Sliders[0].Min, -150);
    EXPECT_EQ(Skew.Sliders[0].Max, 150);
    const TEffectJob SkewJob = ka::EffectJobOf(Skew, Values({120}));
    EXPECT_EQ(SkewJob.Params.Value, 120);
    EXPECT_EQ(SkewJob.Params.Value2, 0);
}

TEST(EffectDialogSpec, RememberedValuesSurviveAndDamagedCellsGiveDefaults)
{
    const ka::TEffectDialogSpec Blend = *ka::EffectDialogSpec(TEffectMode::emBlendMode);
    const ka::TEffectDialogSpec Torn = *ka::EffectDialogSpec(TEffectMode::emTorn);
    // No settings at all, and a short row, give the defaults.
    TRow Short;
    // A missing settings row and an empty one both give the defaults.
    for (const TRow* Settings : {static_cast<const TRow*>(nullptr), static_cast<const TRow*>(&Short)}) {
        const ka::TEffectDialogValues V = ka::LoadEffectValues(Torn, Settings);
        EXPECT_EQ(V.Sliders, std::vector<int>{Torn.Sliders[0].Default});
        EXPECT_EQ(V.Edges, Torn.EdgesDefault);
        EXPECT_FALSE(V.Option);
    }

    TRow Row;
    ka::TEffectDialogValues Chosen = ka::LoadEffectValues(Blend, nullptr);
    Chosen.Sliders = {35};
    Chosen.Color = 0xFF123456;
    Chosen.BlendMode = 7;
    // Storing and then loading the same spec gives back the slider, the full 32-bit colour and the
    // blend mode.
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
    // The out-of-range 9999 comes back as 100 rather than the default. The negative colour falls
    // back to the spec's default, and the unreadable blend mode gives 0.
    EXPECT_EQ(Damaged.Sliders, std::vector<int>{100});
    EXPECT_EQ(Damaged.Color, Blend.ColorDefault);
    EXPECT_EQ(Damaged.BlendMode, 0);
    ka::TEffectDialogValues Jagged = Values({9}, 99);
    Jagged.Option = true;
    ka::StoreEffectValues(Torn, Jagged, Row);
    // An edges value of 99 is refused on loading and gives the default, while the option stored
    // beside it survives.
    EXPECT_EQ(ka::LoadEffectValues(Torn, &Row).Edges, Torn.EdgesDefault);
    EXPECT_TRUE(ka::LoadEffectValues(Torn, &Row).Option);
}

TEST(EffectDialogSpec, TheValuesBecomeTheRunOfTheEffect)
{
    const ka::TEffectDialogSpec Adjust = *ka::EffectDialogSpec(TEffectMode::emColorAdjust);
    // For colour adjustment the sliders map in order onto Hue, Saturation, Lightness, Brightness
    // and Contrast, with the eighth on BalanceBlue. PreserveLuminosity stays off when the option
    // is unset.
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
    // Lomo's fourth slider lands in Value4.
    EXPECT_EQ(Lomo.Params.Value4, 25);
    const TEffectJob Fade = ka::EffectJobOf(*ka::EffectDialogSpec(TEffectMode::emFade), Values({40}, 5));
    EXPECT_EQ(Fade.Params.Value, 40);
    // Fade's edges value becomes the job's Direction.
    EXPECT_EQ(Fade.Params.Direction, 5);
}

} // namespace
