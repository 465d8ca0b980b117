#pragma once
// The document's part in the point-list kinds: pencil strokes (TImgLines)
// take a point per mouse move and may be thinned when finished; clicked
// polygons (TImgPolygon) show their next corner under the mouse. Each
// function leaves other kinds alone.

class TImgShape;

namespace ka {

// A new or loaded object: a stroke is fixed unless strokes stay editable;
// a new stroke (Creating) takes the thinning option.
void PreparePointObject(TImgShape& S, bool PencilEditable, bool PencilDebounce);
// A mouse move to (X, Y) while the object is created; true when the kind
// took it (its bounds follow), false for kinds dragged out as a box.
bool FollowCreatingMove(TImgShape& S, int X, int Y, bool Shift);
// The end of a creating drag: a stroke is thinned when its option says so.
void FinishPointObject(TImgShape& S);

} // namespace ka
