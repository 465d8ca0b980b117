#pragma once
// What an effect or a frame chosen in the window works on.

class TImageDraw;

// Drops a crop frame as a step of the history; false when there was none.
bool DropCropFrame(TImageDraw& Doc);

// Drops a crop frame (as a step of the history, when there was one) and
// tells whether the one selected object is a sticker, which the operation
// then works on instead of the picture.
bool DropCropAndFindSticker(TImageDraw& Doc);
