#pragma once
// Where the captions of the file commands and their dialogs live in the
// language table (section 1). Numbers the program shares with other windows
// (1:1 the new picture's name, 1:47 and 1:48 OK and Cancel ...) are used as
// they stand where they are needed.

#include "settings/LangText.h"

namespace tx {

// New picture dialog.
inline constexpr TTextId NewPictureTitle{1, 1300};   // "新建图片"
inline constexpr TTextId NewPicturePresets{1, 1301}; // the preset list's label
inline constexpr TTextId NewPictureWidth{1, 1302};
inline constexpr TTextId NewPictureHeight{1, 1303};
inline constexpr TTextId NewPictureUnit{1, 1304};
inline constexpr TTextId NewPictureBackground{1, 1305};
inline constexpr TTextId NewPictureSize{1, 1306};    // the size group's caption

// JPEG options dialog.
inline constexpr TTextId JpgOptionTitle{1, 1310};    // "JPEG选项"
inline constexpr TTextId JpgQuality{1, 1311};
inline constexpr TTextId JpgEstimatedSize{1, 1312};
inline constexpr TTextId JpgSameOnNext{1, 1313};     // "该图片总是按此次选项保存"

// BMP options dialog.
inline constexpr TTextId BmpOptionTitle{1, 1320};    // "BMP选项"
inline constexpr TTextId BmpColorDepth{1, 1321};
inline constexpr TTextId Bmp1Bit{1, 1322};           // "1位颜色"
inline constexpr TTextId Bmp4Bit{1, 1323};
inline constexpr TTextId Bmp8Bit{1, 1324};
inline constexpr TTextId Bmp16Bit{1, 1325};
inline constexpr TTextId Bmp24Bit{1, 1326};
inline constexpr TTextId Bmp32Bit{1, 1327};

// Messages of the file commands.
inline constexpr TTextId PictureNotReadable{1, 1330}; // a chosen pattern file gives no picture
// A picture's document file cannot be read: %1 the picture, %2 the name it
// was kept under.
inline constexpr TTextId DocumentDamaged{1, 9300};
// The picture was changed after its document was saved (Yes, No, Cancel):
// %1 the picture, %2 the name the document would be kept under.
inline constexpr TTextId DocumentOlderThanPicture{1, 9301};
inline constexpr TTextId PictureOfNoFormat{1, 9100};  // content of no format the program opens
inline constexpr TTextId PictureDamaged{1, 9101};     // %1 the format found in the content
inline constexpr TTextId PictureNotRegular{1, 9102};  // a folder, FIFO or device
inline constexpr TTextId PictureMissing{1, 9103};

} // namespace tx
