#include "raster/KaCatalogues.h"

#include "raster/KaPackages.h"
#include "storage/KaPresets.h"

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TDataTable> FromPackage(const QString& FileName, TPackageKind Kind)
{
    auto t = std::make_unique<TDataTable>();
    // A damaged package still yields whatever LoadPackage put in the table. The error is only
    // logged.
    const TPackageLoad load = LoadPackage(*t, FileName, Kind);
    if (!load.Error.isEmpty())
        qWarning("quillet: %s: %s", qPrintable(FileName), qPrintable(load.Error));
    return t;
}

} // namespace

TCatalogues CreateCatalogues(const QString& MediaDir)
{
    TCatalogues c;
    c.EffectDT = FromPackage(MediaDir + u"Effects.dat"_s, TPackageKind::pkEffects);
    // An empty or unreadable effects package falls back to the built-in effect rows.
    if (c.EffectDT->ItemCount() == 0)
        c.EffectDT = CreateBuiltInEffectCatalogue();
    c.FrameDT = CreateFrameCatalogue();
    c.ShadowThumbDT = FromPackage(MediaDir + u"Shadow.dat"_s, TPackageKind::pkShadows);
    c.ReflectThumbDT = FromPackage(MediaDir + u"Reflection.dat"_s, TPackageKind::pkReflections);
    c.BrushDT = FromPackage(MediaDir + u"Brush.dat"_s, TPackageKind::pkBrushes);
    return c;
}

void LoadFrameCategory(TCatalogues& Catalogues, const QString& MediaDir, int Category)
{
    // Category 0 is loaded first, since the frame rows are appended in category order.
    if (Category < 0 || Category >= int(Catalogues.FrameLoaded.size()))
        return;
    if (Category != 0 && !Catalogues.FrameLoaded[0])
        LoadFrameCategory(Catalogues, MediaDir, 0);
    if (Catalogues.FrameLoaded[size_t(Category)])
        return;
    TDataTable package;
    const QString file = MediaDir + u"frame%1.dat"_s.arg(Category);
    const TPackageLoad load = LoadPackage(package, file, FramePackageKind(Category));
    // A missing file leaves the category unmarked, so a later call tries it again.
    if (!load.Exists)
        return;
    // A file that exists but reports an error is warned about, and its rows are still appended and
    // marked loaded.
    if (!load.Error.isEmpty())
        qWarning("quillet: %s: %s", qPrintable(file), qPrintable(load.Error));
    for (int i = 0; i < package.ItemCount(); ++i) {
        const TRow& row = *package.Items(i);
        Catalogues.FrameDT->AddItemCopy(row)->SetIData(row.IData()); // the pictures move with the row
    }
    // The category is marked only after its rows are appended, so a second call adds no
    // duplicates.
    Catalogues.FrameLoaded[size_t(Category)] = true;
}
