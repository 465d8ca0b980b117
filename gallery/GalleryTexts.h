/*
 * Gives each gallery text a fixed pair of numbers that LangText looks up, grouped by category
 * names, the folder dialog and the gallery window. DefaultCategoryNames and ClipartCategoryNames
 * turn some of these into name lists.
 */
#pragma once
// Where the gallery's texts live in the language table.

#include "settings/LangText.h"

#include <QtCore/QStringList>

namespace gtx {

// Names of the default categories and of the clip-art categories.
inline constexpr TTextId CategoryMyPictures{6, 30};
// Captures, Photos and Wallpapers follow MyPictures as names two to four. Their pairs need not be
// consecutive, as Favourites shows.
inline constexpr TTextId CategoryCaptures{6, 31};
inline constexpr TTextId CategoryPhotos{6, 32};
inline constexpr TTextId CategoryWallpapers{6, 33};
// Favourites is the fifth default name. DefaultCategoryNames follows it with CategoryRecovered
// from the window texts below.
inline constexpr TTextId CategoryFavourites{6, 37};
// The three clip-art names, which ClipartCategoryNames returns in this order.
inline constexpr TTextId ClipartCategory0{1, 140};
inline constexpr TTextId ClipartCategory1{1, 141};
inline constexpr TTextId ClipartCategory2{1, 142};
// Not one of the default names; neither name-list function reads it.
inline constexpr TTextId NewCategory{0, 72};

// The folder dialog.
inline constexpr TTextId MyGallery{1, 27};
inline constexpr TTextId SetGalleryFolder{1, 100};
inline constexpr TTextId Change{1, 99};
inline constexpr TTextId Ok{1, 47};
inline constexpr TTextId Cancel{1, 48};
inline constexpr TTextId ChooseFolder{0, 31};
inline constexpr TTextId FolderNotWritable{1, 9960};

// The gallery window.
inline constexpr TTextId SelectedBefore{6, 40};
inline constexpr TTextId SelectedAfter{6, 41};
inline constexpr TTextId PictureCopied{6, 45};
inline constexpr TTextId ThumbnailSize{6, 49};
inline constexpr TTextId Unreadable{6, 97};
inline constexpr TTextId PictureHint{6, 98};
inline constexpr TTextId Delete{1, 10000};
inline constexpr TTextId CopyPicture{1, 10001};
inline constexpr TTextId Edit{1, 10002};
inline constexpr TTextId Rename{1, 10003};
inline constexpr TTextId CopyFiles{1, 10004};
inline constexpr TTextId OpenFolder{1, 10005};
inline constexpr TTextId CopyFilePath{1, 10006};
inline constexpr TTextId SelectAll{1, 10007};
inline constexpr TTextId InvertSelection{1, 10008};
inline constexpr TTextId Insert{1, 10009};
inline constexpr TTextId Add{1, 10010};
inline constexpr TTextId SortMode{1, 10011};
inline constexpr TTextId Gallery{1, 10012};
inline constexpr TTextId PictureFiles{1, 10013};
inline constexpr TTextId NotAPicture{1, 10014};
inline constexpr TTextId FolderNotOpened{1, 10015};
// The five sort texts follow the order of TGallerySortKey, from the added date to the file size,
// which the settings store as 0 to 4.
inline constexpr TTextId SortAdded{1, 10016};
inline constexpr TTextId SortModified{1, 10017};
inline constexpr TTextId SortType{1, 10018};
inline constexpr TTextId SortPictureSize{1, 10019};
inline constexpr TTextId SortFileSize{1, 10020};
inline constexpr TTextId SortAscending{1, 10021};
inline constexpr TTextId SortDescending{1, 10022};
inline constexpr TTextId SortAuto{1, 10023};
inline constexpr TTextId NewSubcategory{1, 10024};
inline constexpr TTextId RenameCategory{1, 10025};
inline constexpr TTextId DeleteCategory{1, 10026};
inline constexpr TTextId CategoryNamePrompt{1, 10027};
inline constexpr TTextId CommandFailed{1, 10028};
// Declared among the window texts, but it is also the sixth name DefaultCategoryNames returns, for
// the category of recovered pictures.
inline constexpr TTextId CategoryRecovered{1, 10040};
// Texts for choosing a backup and replacing the gallery with it.
inline constexpr TTextId RestoreBackup{1, 10041};
inline constexpr TTextId ChooseBackup{1, 10042};
inline constexpr TTextId BackupEntry{1, 10043};
inline constexpr TTextId BackupUnreadable{1, 10044};
inline constexpr TTextId NoBackup{1, 10045};
inline constexpr TTextId ReplaceWithBackup{1, 10046};
inline constexpr TTextId RestoreFailed{1, 10047};
inline constexpr TTextId TableDamaged{1, 10048};
inline constexpr TTextId CaptureStored{1, 10049};

} // namespace gtx

// The names of the five categories of a new catalogue, then of the category
// of recovered pictures, in the language in use.
QStringList DefaultCategoryNames();
// The names of the three clip-art categories of a default clip-art list.
QStringList ClipartCategoryNames();
