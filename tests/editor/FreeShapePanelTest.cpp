/*
 * Checks which of the free-shape panel's six node buttons are enabled for a given shape state, and
 * that the panel shows for a shape and hides for none. Each case builds a fresh three-segment
 * shape, sets its closure, control mode and selected point, hands it to ShowState, and compares
 * the map of enabled flags with the expected one.
 */
#include "editor/FreeShapePanel.h"

#include "objects/ImageFreeShape.h"

#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Looks each button up by its object name and records its enabled flag in a map keyed by that
// name, so a failed comparison names the buttons that differ.
std::map<std::string, bool> Enabled(const TFreeShapePanel& Panel)
{
    std::map<std::string, bool> Result;
    for (const char* Name : {"sbFreeShapeAddNode", "sbFreeShapeDeleteNode", "sbFreeShapeSetCommonTangent",
                             "sbFreeShapeHideTangent", "sbFreeShapeCloseShape", "sbFreeShapeBreakNode"})
        Result[Name] = Panel.findChild<QToolButton*>(QString::fromLatin1(Name))->isEnabled();
    return Result;
}

} // namespace

TEST(FreeShapePanel, ButtonsFollowTheShapesModeNodesAndClosure)
{
    struct TCase {
        const char* Name;
        int Mode;
        bool Closed;
        int Selected; // point index, -1 none
        std::map<std::string, bool> Expected;
    };
    const TCase Cases[] = {
        {"open, no node", 2, false, -1,
         {{"sbFreeShapeAddNode", true}, {"sbFreeShapeDeleteNode", false}, {"sbFreeShapeSetCommonTangent", false},
          {"sbFreeShapeHideTangent", false}, {"sbFreeShapeCloseShape", true}, {"sbFreeShapeBreakNode", false}}},
        {"closed, one node", 2, true, 2,
         {{"sbFreeShapeAddNode", true}, {"sbFreeShapeDeleteNode", true}, {"sbFreeShapeSetCommonTangent", true},
          {"sbFreeShapeHideTangent", true}, {"sbFreeShapeCloseShape", false}, {"sbFreeShapeBreakNode", true}}},
        {"transform mode", 1, true, -1,
         {{"sbFreeShapeAddNode", false}, {"sbFreeShapeDeleteNode", false}, {"sbFreeShapeSetCommonTangent", false},
          {"sbFreeShapeHideTangent", false}, {"sbFreeShapeCloseShape", false}, {"sbFreeShapeBreakNode", false}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TBitmap32 Target(8, 8);
        TImgFreeShape Shape(nullptr, 1, &Target);
        // Three straight segments, each with its control points on its ends, running from (0,0) to
        // (9,0) to (9,9) and back to (0,0).
        std::vector<TBezierSegment> Rows(3);
        Rows[0].P = {TPoint(0, 0), TPoint(0, 0), TPoint(9, 0), TPoint(9, 0)};
        Rows[1].P = {TPoint(9, 0), TPoint(9, 0), TPoint(9, 9), TPoint(9, 9)};
        Rows[2].P = {TPoint(9, 9), TPoint(9, 9), TPoint(0, 0), TPoint(0, 0)};
        Shape.SetBeDT(Rows);
        Shape.SetClosed(C.Closed);
        Shape.SetControlMode(C.Mode);
        Shape.SetSelectPointIndex(C.Selected);
        TFreeShapePanel Panel;
        Panel.ShowState(&Shape);
        EXPECT_EQ(Enabled(Panel), C.Expected);
        EXPECT_FALSE(Panel.isHidden());
        // A null shape tells the panel there is nothing to edit, and the panel must then hide.
        Panel.ShowState(nullptr);
        EXPECT_TRUE(Panel.isHidden());
    }
}
