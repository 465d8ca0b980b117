#pragma once
// Where the gallery's texts live in the language table.

#include "settings/LangText.h"

#include <QtCore/QStringList>

namespace gtx {

// Names of the default categories and of the clip-art categories.
inline constexpr TTextId CategoryMyPictures{6, 30};
inline constexpr TTextId CategoryCaptures{6, 31};
inline constexpr TTextId CategoryPhotos{6, 32};
inline constexpr TTextId CategoryWallpapers{6, 33};
inline constexpr TTextId CategoryFavourites{6, 37};
inline constexpr TTextId ClipartCategory0{1, 140};
inline constexpr TTextId ClipartCategory1{1, 141};
inline constexpr TTextId ClipartCategory2{1, 142};
inline constexpr TTextId NewCategory{0, 72};

// The folder dialog.
inline constexpr TTextId MyGallery{1, 27};
inline constexpr TTextId SetGalleryFolder{1, 100};
inline constexpr TTextId Change{1, 99};
inline constexpr TTextId Ok{1, 47};
inline constexpr TTextId Cancel{1, 48};
inline constexpr TTextId ChooseFolder{0, 31};
inline constexpr TTextId FolderNotWritable{1, 9960};

} // namespace gtx

// The names of the five categories of a new catalogue, in the language in use.
QStringList DefaultCategoryNames();
// The names of the three clip-art categories of a default clip-art list.
QStringList ClipartCategoryNames();
