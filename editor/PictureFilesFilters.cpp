/*
 * Builds the type filters of the open and save dialogs from language texts; the open filter lists
 * every readable extension, e.g. jpg and png give "label (*.jpg *.png)".
 */
#include "editor/PictureFilesFilters.h"

#include "editor/FileTexts.h"

#include "settings/LangText.h"
#include "raster/KaImageFiles.h"

using namespace Qt::StringLiterals;

QString OpenPictureFilter()
{
    return LangText(1, 150) + u" (*."_s + ka::ReadableExtensions().join(u" *."_s) + u')';
}

QStringList SavePictureFilters()
{
    return {LangText(tx::SaveTypeJpeg) + u" (*.jpg *.jpe *.jpeg)"_s, LangText(tx::SaveTypePng) + u" (*.png)"_s,
            LangText(tx::SaveTypeGif) + u" (*.gif)"_s, LangText(tx::SaveTypeBmp) + u" (*.bmp)"_s};
}
