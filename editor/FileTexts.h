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
inline constexpr TTextId PictureNotSaved{1, 10931}; // %1 the picture's file name
// The save dialog's type names.
inline constexpr TTextId SaveTypeJpeg{1, 10932};
inline constexpr TTextId SaveTypePng{1, 10933};
inline constexpr TTextId SaveTypeGif{1, 10934};
inline constexpr TTextId SaveTypeBmp{1, 10935};
// Saving over a file another program changed meanwhile (Yes, No): %1 its name.
inline constexpr TTextId PictureChangedOnDisk{1, 10500};

// The open-file strip and closing the window.
inline constexpr TTextId StripClose{1, 169};         // the close icon's hint and the menu item
inline constexpr TTextId StripDelete{1, 10502};
inline constexpr TTextId StripExpand{1, 10506};      // the expand button's hint
inline constexpr TTextId RemindTitle{1, 10503};      // "提示"
inline constexpr TTextId RemindNotAgain{1, 10504};   // "我知道了，不再提示"
inline constexpr TTextId RemindContinue{1, 10505};   // "继 续 >>"

// The original image's commands.
inline constexpr TTextId ExportOriginal{1, 10520};  // "导出原始图片..."
inline constexpr TTextId ReplaceOriginal{1, 10521}; // "替换原始图片"

// The new-picture dialog's built-in patterns.
inline constexpr TTextId PatternList{1, 10507};      // the button listing the patterns
inline constexpr TTextId PatternChecks{1, 10510};
inline constexpr TTextId PatternStripes{1, 10511};
inline constexpr TTextId PatternDots{1, 10512};
inline constexpr TTextId PatternBricks{1, 10513};

} // namespace tx
