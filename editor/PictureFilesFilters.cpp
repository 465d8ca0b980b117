#include "editor/PictureFilesFilters.h"

#include "settings/LangText.h"

using namespace Qt::StringLiterals;

QString OpenPictureFilter()
{
    return LangText(1, 150) + u" (*.bmp *.jpg *.jpe *.jpeg *.png *.gif)"_s;
}

QStringList SavePictureFilters()
{
    return {u"JPEG Image (*.jpg *.jpe *.jpeg)"_s, u"Portable Network Graphics (*.png)"_s,
            u"CompuServ GIF Image (*.gif)"_s, u"Bitmap Image (*.bmp)"_s};
}
