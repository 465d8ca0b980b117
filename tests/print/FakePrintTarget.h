#pragma once
// A printer with a fixed page that records what it is asked to do.

#include "print/PrintTarget.h"

#include "common/KaErrors.h"

#include <QtGui/QImage>

#include <vector>

struct TFakePrintTarget : TPrintTarget {
    struct TDrawn {
        QRect Target;
        QImage Image;
    };
    TPrintPage FPage;
    std::vector<std::vector<TDrawn>> Pages; // the drawings of each page
    bool Begun = false, Ended = false, Aborted = false;
    int FailOnPage = -1; // NewPage/BeginDocument of this page throws

    explicit TFakePrintTarget(TPrintPage Page) : FPage(Page) {}
    TPrintPage Page() const override { return FPage; }
    void BeginDocument() override
    {
        Begun = true;
        StartPage();
    }
    void NewPage() override { StartPage(); }
    void DrawImage(const QRect& Target, const QImage& Image) override { Pages.back().push_back({Target, Image}); }
    void EndDocument() override { Ended = true; }
    void Abort() override { Aborted = true; }

private:
    void StartPage()
    {
        if (int(Pages.size()) == FailOnPage)
            throw EInOutError("the printer is out of paper");
        Pages.emplace_back();
    }
};
