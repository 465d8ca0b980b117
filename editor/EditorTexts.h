#pragma once
// Where the main window's captions, hints and menu items live in the
// language table (section 1). Numbers the program shares with other
// windows (1:1, 1:150 ...) are used as they stand where they are needed.

#include "settings/LangText.h"

namespace tx {

// Captions of the tool groups.
inline constexpr TTextId GroupFile{1, 1000};
inline constexpr TTextId GroupImage{1, 1001};
inline constexpr TTextId GroupVectorTools{1, 1002};
inline constexpr TTextId GroupSelection{1, 1003};
inline constexpr TTextId GroupBasicTools{1, 1004};
inline constexpr TTextId GroupMagicTools{1, 1005};
inline constexpr TTextId GroupProperties{1, 1006};
inline constexpr TTextId GroupStyles{1, 1007};
inline constexpr TTextId GroupText{1, 1008};

// Hints of the tool buttons, by the tool they choose.
inline constexpr TTextId ToolArrow{1, 1010};
inline constexpr TTextId ToolRectangle{1, 1011};
inline constexpr TTextId ToolEllipse{1, 1012};
inline constexpr TTextId ToolPolygon{1, 1013};
inline constexpr TTextId ToolFreeShape{1, 1014};
inline constexpr TTextId ToolLine{1, 1015};
inline constexpr TTextId ToolHighlightBox{1, 1016};
inline constexpr TTextId ToolCallout{1, 1017};
inline constexpr TTextId ToolPolyline{1, 1018};
inline constexpr TTextId ToolText{1, 1019};
inline constexpr TTextId ToolGradientFill{1, 1020};
inline constexpr TTextId ToolFill{1, 1021};
inline constexpr TTextId ToolCrop{1, 1022};
inline constexpr TTextId ToolZoom{1, 1023};
inline constexpr TTextId ToolPencil{1, 1024};
inline constexpr TTextId ToolBrush{1, 1025};
inline constexpr TTextId ToolEraser{1, 1026};
inline constexpr TTextId ToolHand{1, 1027};         // "抓手"
inline constexpr TTextId ToolRuler{1, 1028};        // "量尺"
inline constexpr TTextId ToolCloneStamp{1, 1029};
inline constexpr TTextId ToolHighlighter{1, 1030};
inline constexpr TTextId SelectRectangle{1, 1031};  // selection kind 0
inline constexpr TTextId SelectEllipse{1, 1032};    // 1
inline constexpr TTextId SelectPolygonLasso{1, 1033}; // 2
inline constexpr TTextId SelectLasso{1, 1034};      // 3
inline constexpr TTextId SelectNodeLasso{1, 1035};  // 4
inline constexpr TTextId SelectMagicWand{1, 1036};  // 5
inline constexpr TTextId ToolRedact{1, 10936};      // the redact tool: a dragged rectangle is covered
inline constexpr TTextId SelectMove{1, 1037};       // 7 move the selected pixels
inline constexpr TTextId SelectSingleRow{1, 1038};  // 9
inline constexpr TTextId SelectSingleColumn{1, 1039}; // 10
inline constexpr TTextId MagicMosaic{1, 1040};
inline constexpr TTextId MagicColorize{1, 1041};
inline constexpr TTextId MagicColoring{1, 1042};
inline constexpr TTextId MagicBokeh{1, 1043};
inline constexpr TTextId MagicHighlighter{1, 1044};
inline constexpr TTextId MagicZooming{1, 1045};
inline constexpr TTextId MagicWarping{1, 1046};
inline constexpr TTextId MagicTwirling{1, 1047};
inline constexpr TTextId MagicRedEye{1, 1048};
inline constexpr TTextId MagicBlurring{1, 1049};    // "模糊"
inline constexpr TTextId MagicColorDodge{1, 1050};  // "颜色变亮"
inline constexpr TTextId MagicColorBurn{1, 1051};   // "颜色变暗"
inline constexpr TTextId MagicSharpening{1, 1052};  // "锐化"
inline constexpr TTextId MagicSaturation{1, 1053};
// Appended to the hint of a tool that this version does not offer yet.
inline constexpr TTextId ToolNotYetAvailable{1, 1054};

// Toolbar commands.
inline constexpr TTextId CmdNew{1, 1060};
inline constexpr TTextId CmdOpen{1, 1061};
inline constexpr TTextId CmdSave{1, 1062};
inline constexpr TTextId CmdSaveAs{1, 1063};       // "Save As"
inline constexpr TTextId CmdUndo{1, 1064};
inline constexpr TTextId CmdRedo{1, 1065};
inline constexpr TTextId CmdRestore{1, 1066};      // back to the picture as opened
inline constexpr TTextId CmdCopy{1, 1067};         // "Copy"
inline constexpr TTextId CmdPaste{1, 1068};        // "Paste"
inline constexpr TTextId CmdRotate{1, 1069};       // "Rotate"
inline constexpr TTextId CmdMore{1, 1070};         // "More"
inline constexpr TTextId CmdZoomIn{1, 1071};
inline constexpr TTextId CmdZoomOut{1, 1072};
inline constexpr TTextId CmdFitToWindow{1, 1073};
inline constexpr TTextId CmdActualSize{1, 1074};
inline constexpr TTextId CmdZoom{1, 1075};         // the zoom slider's and zoom menu's hint
inline constexpr TTextId CmdMenu{1, 1076};         // "Help": the main menu button
inline constexpr TTextId CmdClosePicture{1, 1078};
inline constexpr TTextId CmdGallery{1, 10012};

// Copy, paste, rotate and more menus of the toolbar.
inline constexpr TTextId CopyImage{1, 1080};                 // "Copy Image"
inline constexpr TTextId CopyImageToClipboard{1, 1081};      // "Copy Image to Clipboard"
inline constexpr TTextId CopyImageToClipboardPlain{1, 1082}; // "... (not include objects)"
inline constexpr TTextId PasteImage{1, 1083};                // "Paste Image"
inline constexpr TTextId PasteImageFromClipboard{1, 1084};
inline constexpr TTextId PasteImageFromFile{1, 1085};        // "Paste Image from File... "
inline constexpr TTextId RotateLeft90{1, 1086};   // "向左旋转90度"
inline constexpr TTextId RotateRight90{1, 1087};  // "向右旋转90度"
inline constexpr TTextId Rotate180{1, 1088};      // "旋转180度"
inline constexpr TTextId FlipHorizontal{1, 1089}; // "水平翻转"
inline constexpr TTextId FlipVertical{1, 1090};   // "垂直翻转"
inline constexpr TTextId RotateCustom{1, 1091};   // "自定义角度..."
inline constexpr TTextId MoreImageSize{1, 1092};  // "图片大小"
inline constexpr TTextId MoreTransform{1, 1093};  // "变形"
inline constexpr TTextId MoreSkew{1, 1094};       // "倾斜"
inline constexpr TTextId MoreColorAdjust{1, 1095}; // "颜色调整"
inline constexpr TTextId MoreGrayscale{1, 1096};  // "灰度化"
inline constexpr TTextId MoreInvert{1, 1097};     // "反色"
inline constexpr TTextId MoreReplaceOriginal{1, 1098}; // "替换原始图片"
inline constexpr TTextId MoreExportOriginal{1, 1099};  // "导出原始图片..."
inline constexpr TTextId MoreShowRulers{1, 1100};      // show the rulers

// The editing menu over the picture.
inline constexpr TTextId EditCrop{1, 1110};          // "裁切"
inline constexpr TTextId EditReplaceBy{1, 1111};     // "替换..."
inline constexpr TTextId EditFlip{1, 1112};          // "翻转"
inline constexpr TTextId EditOrder{1, 1113};         // "顺序"
inline constexpr TTextId EditBringToFront{1, 1114};  // "置于顶层"
inline constexpr TTextId EditBringForward{1, 1115};  // "上移一层"
inline constexpr TTextId EditSendBackward{1, 1116};  // "下移一层"
inline constexpr TTextId EditSendToBack{1, 1117};    // "置于底层"
inline constexpr TTextId EditAlign{1, 1118};         // "对齐"
inline constexpr TTextId EditAlignLeft{1, 1119};     // "左对齐"
inline constexpr TTextId EditAlignCenter{1, 1120};   // "左右居中"
inline constexpr TTextId EditAlignRight{1, 1121};    // "右对齐"
inline constexpr TTextId EditAlignTop{1, 1122};      // "上对齐"
inline constexpr TTextId EditAlignMiddle{1, 1123};   // "上下居中"
inline constexpr TTextId EditAlignBottom{1, 1124};   // "下对齐"
inline constexpr TTextId EditCut{1, 1125};           // "剪切"
inline constexpr TTextId EditCopy{1, 1126};          // "复制"
inline constexpr TTextId EditCopyMerged{1, 1127};    // "合并复制"
inline constexpr TTextId EditPaste{1, 1128};         // "粘贴"
inline constexpr TTextId EditDelete{1, 1129};        // "删除"
inline constexpr TTextId EditCopyProperty{1, 1130};  // "复制属性"
inline constexpr TTextId EditPasteProperty{1, 1131}; // "粘贴属性"
inline constexpr TTextId PastePropAll{1, 1132};      // "全部"
inline constexpr TTextId PastePropOutlineColor{1, 1133}; // "轮廓颜色"
inline constexpr TTextId PastePropOutlineWidth{1, 1134}; // "轮廓宽度"
inline constexpr TTextId PastePropPenStyle{1, 1135};     // "轮廓线型"
inline constexpr TTextId PastePropFillColor{1, 1136};    // "填充颜色"
inline constexpr TTextId PastePropOpacity{1, 1137};      // "不透明度"
inline constexpr TTextId EditSelectImageAll{1, 1138};    // "全选"
inline constexpr TTextId EditSelectImageInvert{1, 1139}; // "反选"
inline constexpr TTextId EditSelectSameType{1, 1140};    // "选择同类对象"
inline constexpr TTextId EditSelectAllObjects{1, 1141};  // "选择全部对象"
inline constexpr TTextId EditFlatten{1, 1142};           // "合并"
inline constexpr TTextId EditFlattenAll{1, 1143};        // "合并全部"
inline constexpr TTextId EditGuides{1, 1144};            // "参考线"
inline constexpr TTextId EditHorzGuide{1, 1145};         // "新建水平参考线"
inline constexpr TTextId EditVertGuide{1, 1146};         // "新建垂直参考线"
inline constexpr TTextId EditClearGuides{1, 1147};       // "清除参考线"
inline constexpr TTextId EditLockGuides{1, 1148};        // "锁定参考线"
inline constexpr TTextId EditLoadSelection{1, 1149};     // "装入选区"
inline constexpr TTextId EditSaveSelection{1, 1150};     // "保存选区"
inline constexpr TTextId EditSelectionName{1, 1151};     // the name a region selection is kept under

// The main menu ("Help" button).
inline constexpr TTextId MenuLanguage{1, 1160};  // "语言"
inline constexpr TTextId MenuChinese{1, 1161};   // "中文简体"
inline constexpr TTextId MenuEnglish{1, 1162};   // "English"
inline constexpr TTextId MenuSettings{1, 1163};  // "软件设置"
inline constexpr TTextId MenuHelp{1, 1164};      // "帮助"
inline constexpr TTextId MenuSkin{1, 1165};      // "皮肤"
inline constexpr TTextId MenuWebsite{1, 1166};   // "官方网站"
inline constexpr TTextId NoBrowser{1, 10930};    // %1 the web address no browser opened
inline constexpr TTextId MenuAbout{1, 1167};     // "关于"

// The text panel: what a text or callout says and its letters.
inline constexpr TTextId TextContent{1, 1170};   // the text box's caption
inline constexpr TTextId TextFont{1, 1171};
inline constexpr TTextId TextSize{1, 1172};
inline constexpr TTextId TextColor{1, 1173};
inline constexpr TTextId TextBold{1, 1174};
inline constexpr TTextId TextItalic{1, 1175};
inline constexpr TTextId TextUnderline{1, 1176};
inline constexpr TTextId TextVertical{1, 1177};
// Captions of the letter-style buttons (the texts above are their hints).
inline constexpr TTextId TextBoldMark{1, 9400};
inline constexpr TTextId TextItalicMark{1, 9401};
inline constexpr TTextId TextUnderlineMark{1, 9402};
inline constexpr TTextId TextVerticalMark{1, 9403};

// Status bar hints.
inline constexpr TTextId StatusPosition{1, 1180};   // lblXY
inline constexpr TTextId StatusPixel{1, 1181};      // lblARGB: alpha, red, green, blue
inline constexpr TTextId StatusImageSize{1, 1182};  // lblImageSize
inline constexpr TTextId StatusImageBits{1, 1183};  // lblImageBits
inline constexpr TTextId StatusObject{1, 1184};     // lblObject: left, top, width x height
inline constexpr TTextId StatusAngle{1, 1185};      // lblAngle

// The crop frame's ratio menu, and stickers.
inline constexpr TTextId CropRestrainRatio{1, 9700}; // "约束比例"
inline constexpr TTextId CropNoRestraint{1, 9701};   // "不受约束"
inline constexpr TTextId CropOriginalRatio{1, 9702}; // "原始比例"
inline constexpr TTextId StickersRefused{1, 9703};   // damaged stickers left out; %1 their count
inline constexpr TTextId CropApplySize{1, 9704};     // "应用大小": the saved sizes
inline constexpr TTextId CropSaveSize{1, 9705};      // "保存大小"

// Messages of the window.
inline constexpr TTextId MsgCommandFailed{1, 1190}; // an operation failed; its reason follows
inline constexpr TTextId MsgHandedOverMissing{0, 11310}; // a later start named a missing file; %1 the file

// Polygon styles, in the order the polygon tool's menu lists them, and the pencil options.
inline constexpr TTextId PolygonClosed{1, 9600};
inline constexpr TTextId PolygonOpen{1, 9601};
inline constexpr TTextId PolygonDiamond{1, 9602};
inline constexpr TTextId PolygonTriangle{1, 9603};
inline constexpr TTextId PolygonSquare{1, 9604};
inline constexpr TTextId PolygonPentagon{1, 9605};
inline constexpr TTextId PolygonHexagon{1, 9606};
inline constexpr TTextId PolygonHeptagon{1, 9607};
inline constexpr TTextId PolygonOctagon{1, 9608};
inline constexpr TTextId PolygonStar3{1, 9609};
inline constexpr TTextId PolygonStar4{1, 9610};
inline constexpr TTextId PolygonStar5{1, 9611};
inline constexpr TTextId PolygonStar6{1, 9612};
inline constexpr TTextId PolygonStar7{1, 9613};
inline constexpr TTextId PolygonStar8{1, 9614};
inline constexpr TTextId PencilEditable{1, 9615};
inline constexpr TTextId PencilDebounce{1, 9616};

// The free-shape panel: its caption, then its buttons.
inline constexpr TTextId FreeShapeCaption{1, 9650};
inline constexpr TTextId FreeShapeTransform{1, 9651};
inline constexpr TTextId FreeShapeEditNodes{1, 9652};
inline constexpr TTextId FreeShapeSkew{1, 9653};
inline constexpr TTextId FreeShapeAddNode{1, 9654};
inline constexpr TTextId FreeShapeDeleteNode{1, 9655};
inline constexpr TTextId FreeShapeSmoothNode{1, 9656};
inline constexpr TTextId FreeShapeCornerNode{1, 9657};
inline constexpr TTextId FreeShapeRetractTangents{1, 9658};
inline constexpr TTextId FreeShapeClosePath{1, 9659};
inline constexpr TTextId FreeShapeBreakNode{1, 9660};

// Effects: the command bar's menu, the names of the effects the catalogue
// does not name, the large-picture question and a refused overlay picture.
inline constexpr TTextId CmdEffects{1, 9870};
inline constexpr TTextId EffectGrayscale{1, 9871};
inline constexpr TTextId EffectInvert{1, 9872};
inline constexpr TTextId EffectColorAdjust{1, 9873};
inline constexpr TTextId EffectGlow{1, 9874};
inline constexpr TTextId EffectFade{1, 9875};
inline constexpr TTextId EffectTorn{1, 9876};
inline constexpr TTextId EffectBevel{1, 9877};
inline constexpr TTextId EffectBlendMode{1, 9878};
inline constexpr TTextId EffectLargePicture{2, 40};
inline constexpr TTextId EffectPictureMissing{1, 9907};

// Redaction: the menu, its two styles and the question after a crop.
inline constexpr TTextId EditRedact{1, 10200};
inline constexpr TTextId RedactSolid{1, 10201};
inline constexpr TTextId RedactMosaic{1, 10202};
inline constexpr TTextId RedactCutAwayQuestion{1, 10203};
inline constexpr TTextId RedactNothingToCover{1, 10204};

// The effect brushes' panel.
inline constexpr TTextId BrushSize{1, 10210};
inline constexpr TTextId BrushEraser{1, 10211};
inline constexpr TTextId BrushBlockSize{1, 10212};
inline constexpr TTextId BrushRadius{1, 10213};
inline constexpr TTextId BrushPasses{1, 10214};
inline constexpr TTextId BrushStrength{1, 10215};
inline constexpr TTextId BrushSaturation{1, 10216};
inline constexpr TTextId BrushColor{1, 10217};
inline constexpr TTextId BrushStyle{1, 10218};
inline constexpr TTextId BrushStyleRound{1, 10219};
inline constexpr TTextId BrushStyleChisel{1, 10220};
inline constexpr TTextId BrushStyleSquare{1, 10221};
inline constexpr TTextId BrushStyleDashed{1, 10222};

// The tools' menus and the saved selections' dialogs.
inline constexpr TTextId SaveSelectionCaption{1, 10400}; // "输入选区名称"
inline constexpr TTextId LoadSelectionCaption{1, 10401}; // "选择选区"

} // namespace tx
