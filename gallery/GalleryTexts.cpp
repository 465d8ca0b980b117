/*
 * Looks up the default and clip-art category names in the language in use, in a fixed order, with
 * the recovered category sixth.
 */
#include "gallery/GalleryTexts.h"

QStringList DefaultCategoryNames()
{
    return {LangText(gtx::CategoryMyPictures), LangText(gtx::CategoryCaptures), LangText(gtx::CategoryPhotos),
            LangText(gtx::CategoryWallpapers), LangText(gtx::CategoryFavourites), LangText(gtx::CategoryRecovered)};
}

QStringList ClipartCategoryNames()
{
    return {LangText(gtx::ClipartCategory0), LangText(gtx::ClipartCategory1), LangText(gtx::ClipartCategory2)};
}
