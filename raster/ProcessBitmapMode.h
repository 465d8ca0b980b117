#pragma once
// The painting tool of a stroke. Ordinals are kept in tables: append, never
// reorder.
enum class TProcessBitmapMode { pbmPencil, pbmEraser, pbmBrush, pbmStamp };
