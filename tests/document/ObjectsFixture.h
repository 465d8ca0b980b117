#pragma once
// A small document with the built-in tool defaults, and the helpers the
// object tests share.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include "storage/KaPresets.h"

#include <QtCore/QTemporaryDir>

#include <vector>

namespace test {

// A 200 x 150 picture with the built-in tool defaults and presets.
struct TObjectsFixture {
    QTemporaryDir DataDir;
    TPresetTables Presets = CreatePresetTables(DataDir.path() + u'/', {QStringLiteral("Noto Sans"), QStringLiteral("Text")});
    TImageDraw Doc{test::NewPicture(200, 150)};

    TObjectsFixture()
    {
        Doc.SetPropDT(Presets.PropDT.get());
        Doc.SetShadowDT(Presets.ShadowDT.get());
        Doc.SetReflectDT(Presets.ReflectDT.get());
        Doc.SetObjGradientDT(Presets.ObjGradientDT.get());
        Doc.InitBitmap();
        Doc.Draw();
    }

    // An object of Type covering R (right and bottom exclusive), made as
    // the editor makes it, then unselected; its id.
    int Add(TRect R, TShapeType Type = TShapeType::shRectangle)
    {
        Doc.CreateShape(Type);
        Doc.DrawShape(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
        Doc.CreateShapeOver(false);
        const int Id = Doc.ShapeId();
        Doc.SelectShape(TSelectMode::selNone, -1);
        return Id;
    }

    TImgShape& ShapeOfId(int Id) { return *ka::ShapeOf(*Doc.DT().Items(Doc.IndexOfShapeId(Id))); }

    // The ids of the rows, bottom-most first (column 0 for rows without object).
    std::vector<int> Order() const
    {
        std::vector<int> Ids;
        for (int i = 0; i < Doc.DT().ItemCount(); ++i)
            Ids.push_back(Doc.DT().Items(i)->Items(0).Value());
        return Ids;
    }

    std::vector<int> Selected() const
    {
        std::vector<int> Ids;
        for (int i = 0; i < Doc.SelectedIds().ItemCount(); ++i)
            Ids.push_back(Doc.SelectedIds().Items(i).Value());
        return Ids;
    }
};

} // namespace test
