#pragma once
// Where the texts of the image menu and of the image-size, canvas,
// transform and watermark dialogs live in the language table.

#include "settings/LangText.h"

namespace tx {

inline constexpr TTextId RotateTitle{1, 20};
inline constexpr TTextId ImageSizeTitle{1, 85};
inline constexpr TTextId TransformTitle{1, 87};
inline constexpr TTextId PictureTooLarge{1, 123};
inline constexpr TTextId UnitPixels{1, 260};
inline constexpr TTextId UnitInches{1, 261};
inline constexpr TTextId UnitMillimetres{1, 262};
inline constexpr TTextId WatermarkTooLarge{1, 381};
inline constexpr TTextId WatermarkUnreadable{1, 395};
inline constexpr TTextId Preview{2, 14};
inline constexpr TTextId TransformPresets{2, 75};
inline constexpr TTextId TransformScale{2, 76};
inline constexpr TTextId ScaleHorizontal{2, 77};
inline constexpr TTextId ScaleVertical{2, 78};
inline constexpr TTextId ScaleReset{2, 79};
inline constexpr TTextId SkewLabel{1, 180};
inline constexpr TTextId AngleLabel{1, 182};
inline constexpr TTextId WatermarkMarginX{3, 14};
inline constexpr TTextId WatermarkMarginY{3, 15};
inline constexpr TTextId WatermarkGapX{3, 16};
inline constexpr TTextId WatermarkGapY{3, 17};
inline constexpr TTextId WatermarkMissing{3, 26};
inline constexpr TTextId KeepProportions{4, 12};

inline constexpr TTextId CmdImage{1, 9920};
inline constexpr TTextId MenuCanvasSize{1, 9925};
inline constexpr TTextId MenuWatermark{1, 9926};
inline constexpr TTextId CanvasTitle{1, 9928};
inline constexpr TTextId CanvasColour{1, 9929};
inline constexpr TTextId CanvasRelative{1, 9930};
inline constexpr TTextId SideTop{1, 9931};
inline constexpr TTextId SideBottom{1, 9932};
inline constexpr TTextId SideLeft{1, 9933};
inline constexpr TTextId SideRight{1, 9934};
inline constexpr TTextId SizeWidth{1, 9935};
inline constexpr TTextId SizeHeight{1, 9936};
inline constexpr TTextId ScaleZero{1, 9937};
inline constexpr TTextId CornersDegenerate{1, 9938};
inline constexpr TTextId WatermarkTitle{1, 9939};
inline constexpr TTextId WatermarkEnable{1, 9940};
inline constexpr TTextId WatermarkPicture{1, 9941};
inline constexpr TTextId WatermarkUseTC{1, 9942};
inline constexpr TTextId WatermarkOpacity{1, 9943};
inline constexpr TTextId WatermarkAngle{1, 9944};
inline constexpr TTextId WatermarkPosition{1, 9945};
inline constexpr TTextId WatermarkSingle{1, 9946};
inline constexpr TTextId WatermarkTiled{1, 9947};
inline constexpr TTextId WatermarkTopLeft{1, 9948};
inline constexpr TTextId WatermarkCentre{1, 9952}; // after 9949..9951: the other corners
inline constexpr TTextId TransformPreset{1, 9953};
inline constexpr TTextId TransformUserPreset{1, 9954};
inline constexpr TTextId MenuCustomAngle{1, 10150};
inline constexpr TTextId MenuSkew{1, 10151};
inline constexpr TTextId MenuTransform{1, 10152};
inline constexpr TTextId SkewTitle{1, 10153};
inline constexpr TTextId GeometryResultTooLarge{1, 10154};

} // namespace tx
