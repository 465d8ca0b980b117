/*
 * Implements the effect command, which applies one named filter to a picture. The filter table is
 * built once, from every catalogue effect followed by five colour adjustments. Each entry holds
 * its parameter ranges and an Apply function. RunEffectCommand first removes --seed and --overlay,
 * then reads the effect name, the positional values, and IN and OUT as the last two words. Missing
 * values take their defaults; the command then loads the pictures, runs Apply and saves the
 * result.
 */
#include "cli/EffectCommand.h"

#include "cli/CommandArgs.h"
#include "cli/CommandOutput.h"
#include "cli/PictureOutput.h"
#include "cli/PictureRefusal.h"
#include "raster/BlendModes.h"
#include "raster/EffectCatalogue.h"
#include "raster/Effects.h"
#include "raster/KaImageFiles.h"

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::TakeOption;
using cli::UsageCode;

struct TParam {
    QString Label;
    // Inclusive bounds. IsColor values are packed colours, written and read as six hex digits.
    int Min, Max, Default;
    bool IsColor = false;
};

// What a run has besides the values.
struct TRunExtras {
    // 0 when --seed is absent; a given seed is never 0.
    std::uint32_t Seed = 0;
    // Points into the loaded overlay picture, which outlives the Apply call.
    const TBitmap32* Overlay = nullptr;
};

using TApply = std::function<void(TBitmap32&, const std::vector<int>&, const TRunExtras&)>;

struct TNamedEffect {
    QString Name;
    std::vector<TParam> Params;
    TApply Apply;
    // Set for the style modes, which draw the overlay picture.
    bool NeedsOverlay = false;
};

bool IsStyle(TEffectMode Mode)
{
    // Depends on the enum order: every mode from emStyleSunshine through emStyleHeart counts as a
    // style.
    return Mode >= TEffectMode::emStyleSunshine && Mode <= TEffectMode::emStyleHeart;
}

TNamedEffect FromCatalogue(const ka::TEffectInfo& Info)
{
    TNamedEffect e{QString::fromLatin1(Info.Name), {}, {}, IsStyle(Info.Mode)};
    for (const ka::TEffectParam& p : Info.Params)
        e.Params.push_back({QString::fromLatin1(p.Label), p.Min, p.Max, p.Default, p.Field == ka::TEffectField::Color});
    // Captures the catalogue entry by reference, so the entry must live as long as the table.
    // Values map by position onto the entry's parameter fields; RunEffectCommand always supplies
    // one value per parameter.
    e.Apply = [&Info](TBitmap32& Work, const std::vector<int>& Values, const TRunExtras& Extras) {
        ka::TEffectParams params;
        for (size_t i = 0; i < Values.size(); ++i)
            ka::SetFieldValue(params, Info.Params[i].Field, Values[i]);
        params.Seed = Extras.Seed;
        ka::RunEffect(Work, Info.Mode, params, Extras.Overlay);
    };
    return e;
}

// The filters of the colour adjustment, one at a time.
std::vector<TNamedEffect> Adjustments()
{
    // Turns a setter into an Apply. Each run starts from default adjust parameters, sets one
    // filter's fields and calls AdjustImage.
    const auto adjust = [](std::function<void(ka::TAdjustParams&, const std::vector<int>&)> Set) -> TApply {
        return [Set](TBitmap32& Work, const std::vector<int>& Values, const TRunExtras&) {
            ka::TAdjustParams params;
            Set(params, Values);
            ka::AdjustImage(Work, params);
        };
    };
    return {
        {u"brightness"_s, {{u"amount"_s, -100, 100, 20}},
         adjust([](ka::TAdjustParams& p, const std::vector<int>& v) { p.Brightness = v[0]; })},
        {u"contrast"_s, {{u"amount"_s, -100, 100, 20}},
         adjust([](ka::TAdjustParams& p, const std::vector<int>& v) { p.Contrast = v[0]; })},
        {u"lightness"_s, {{u"amount"_s, -100, 100, 20}},
         adjust([](ka::TAdjustParams& p, const std::vector<int>& v) { p.Lightness = v[0]; })},
        {u"hue-saturation"_s, {{u"hue"_s, -180, 180, 0}, {u"saturation"_s, -180, 180, 0}},
         adjust([](ka::TAdjustParams& p, const std::vector<int>& v) { p.Hue = v[0], p.Saturation = v[1]; })},
        {u"color-balance"_s,
         {{u"cyan-red"_s, -100, 100, 0}, {u"magenta-green"_s, -100, 100, 0}, {u"yellow-blue"_s, -100, 100, 0},
          {u"preserve-luminosity"_s, 0, 1, 1}},
         adjust([](ka::TAdjustParams& p, const std::vector<int>& v) {
             // Preserve-luminosity is given as 0 or 1; any nonzero value turns it on.
             p.BalanceRed = v[0], p.BalanceGreen = v[1], p.BalanceBlue = v[2], p.PreserveLuminosity = v[3] != 0;
         })},
    };
}

const std::vector<TNamedEffect>& AllEffects()
{
    // Built on the first call and shared by List and RunEffectCommand.
    static const std::vector<TNamedEffect> All = [] {
        std::vector<TNamedEffect> all;
        for (const ka::TEffectInfo& info : ka::EffectCatalogue())
            all.push_back(FromCatalogue(info));
        for (TNamedEffect& e : Adjustments())
            all.push_back(std::move(e));
        return all;
    }();
    return All;
}

QString ValueText(const TParam& P, int Value)
{
    // For example, 255 prints as #0000FF.
    return P.IsColor ? u"#%1"_s.arg(Value, 6, 16, QChar(u'0')).toUpper() : QString::number(Value);
}

int EffectUsage(QTextStream& err)
{
    err << "usage: quillet-cli effect NAME [VALUE...] IN OUT [--seed N] [--overlay PICTURE]\n"
           "       quillet-cli effect list\n";
    return UsageCode;
}

int List(QTextStream& out)
{
    out << "quillet-cli effect NAME [VALUE...] IN OUT [--seed N] [--overlay PICTURE]\n"
           "Values follow the name in the order shown; values left out take the default in brackets.\n"
           "Colours are written #RRGGBB; edges add up: 1 left, 2 top, 4 right, 8 bottom. --seed repeats\n"
           "the same noise and torn edges; the style effects draw the picture given with --overlay.\n\n";
    for (const TNamedEffect& e : AllEffects()) {
        QStringList params;
        for (const TParam& p : e.Params)
            params << (p.IsColor ? u"%1 #RRGGBB (%2)"_s.arg(p.Label, ValueText(p, p.Default))
                                 : u"%1 %2..%3 (%4)"_s.arg(p.Label).arg(p.Min).arg(p.Max).arg(p.Default));
        if (e.NeedsOverlay)
            params << u"--overlay PICTURE"_s;
        // A negative field width left-aligns the name in 16 columns.
        out << u"  %1 %2\n"_s.arg(e.Name, -16).arg(params.isEmpty() ? u"-"_s : params.join(u", "_s));
    }
    out << "\nblend-mode numbers:";
    for (int i = 0; i < ka::BlendModeCount; ++i)
        out << (i % 7 == 0 ? "\n  " : ", ") << i << ' ' << ka::BlendModeName(ka::TBlendMode(i));
    out << '\n';
    return 0;
}

std::optional<int> ParseValue(const TParam& P, QString Text)
{
    bool ok = false;
    int v;
    if (P.IsColor) {
        if (Text.startsWith(u'#'))
            Text.remove(0, 1);
        // Exactly six hex digits are required after an optional #; any other length fails. For
        // example, "#ff8000" gives 16744448.
        v = Text.size() == 6 ? Text.toInt(&ok, 16) : 0;
    } else {
        v = Text.toInt(&ok);
    }
    return ok && v >= P.Min && v <= P.Max ? std::optional<int>(v) : std::nullopt;
}

} // namespace

int RunEffectCommand(const QStringList& Arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = Arguments;
    // "list" counts only as the sole argument.
    if (args.size() == 1 && args[0] == u"list")
        return List(out);
    std::optional<QString> seedText, overlayName;
    // The options are removed first, so they may appear anywhere on the line. At least a name, IN
    // and OUT must remain.
    if (!TakeOption(args, u"--seed"_s, seedText) || !TakeOption(args, u"--overlay"_s, overlayName) || args.size() < 3)
        return EffectUsage(err);
    const QString& name = args.front();
    const auto effect = std::find_if(AllEffects().begin(), AllEffects().end(),
                                     [&name](const TNamedEffect& e) { return e.Name == name; });
    if (effect == AllEffects().end())
        return Fail(err, u"unknown effect \"%1\" (quillet-cli effect list names them)"_s.arg(name), UsageCode);
    // The values lie between the name and the last two words; for example, "blur 5 a.png b.png"
    // gives ["5"].
    const QStringList valueTexts = args.mid(1, args.size() - 3);
    if (valueTexts.size() > qsizetype(effect->Params.size()))
        return Fail(err, u"%1 takes at most %2 values"_s.arg(name).arg(effect->Params.size()), UsageCode);
    std::vector<int> values;
    for (const TParam& p : effect->Params) {
        // Once the given values run out, every later parameter takes its default.
        if (values.size() == size_t(valueTexts.size())) {
            values.push_back(p.Default);
            continue;
        }
        const std::optional<int> v = ParseValue(p, valueTexts[qsizetype(values.size())]);
        if (!v)
            return Fail(err,
                        p.IsColor ? u"%1: %2 must be a colour #RRGGBB, not \"%3\""_s.arg(name, p.Label,
                                                                                       valueTexts[qsizetype(values.size())])
                                  : u"%1: %2 must be a whole number from %3 to %4, not \"%5\""_s.arg(name, p.Label)
                                        .arg(p.Min)
                                        .arg(p.Max)
                                        .arg(valueTexts[qsizetype(values.size())]),
                        UsageCode);
        values.push_back(*v);
    }
    TRunExtras extras;
    if (seedText) {
        bool ok = false;
        extras.Seed = seedText->toUInt(&ok);
        // A seed that does not parse or is zero is refused, since 0 means no seed.
        if (!ok || extras.Seed == 0)
            return Fail(err, u"--seed must be a whole number from 1 to 4294967295"_s, UsageCode);
    }
    // Only style effects require an overlay. An overlay given to any other effect is still loaded
    // and passed along.
    if (effect->NeedsOverlay && !overlayName)
        return Fail(err, u"%1 draws a picture over the input: give it with --overlay PICTURE"_s.arg(name), UsageCode);
    const QString &in = args[args.size() - 2], &outName = args.back();
    const TImageFormat format = ka::ImageFormatOf(outName);
    if (!ka::IsWritableFormat(format))
        return cli::RefuseOutputFormat(outName, err);
    TLoadedImage picture = ka::ReadImageFile(in);
    if (picture.Status != TImageLoadStatus::lsOk)
        return Fail(err, cli::PictureRefusal(in, picture));
    TLoadedImage overlay;
    if (overlayName) {
        overlay = ka::ReadImageFile(*overlayName);
        if (overlay.Status != TImageLoadStatus::lsOk)
            return Fail(err, cli::PictureRefusal(*overlayName, overlay));
        extras.Overlay = &overlay.Bitmap;
    }
    // The effect works in place on the loaded bitmap, which is then saved through SaveMadePicture.
    effect->Apply(picture.Bitmap, values, extras);
    return cli::SaveMadePicture(picture.Bitmap, picture, outName, format, err);
}
