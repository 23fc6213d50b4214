#pragma once

// How a PDF page is scaled in its viewport: `both` shows the whole page, `width` fills the
// viewport's width, `height` fills its height.
enum class CPdfFitPolicy { both, width, height };

// The page scales, each a multiple of the scale that just contains the whole page.
struct PdfxViewerFit {
    static constexpr double kAspect = 1.4142135623730951;  // A-series height to width

    double minimum = 1;
    double initial = 1;
    double maximum = 3;

    // The factor for a viewport of `width` × `height` (a page of the A-series aspect); a factor
    // that is not a number stays so.
    static double factorForPolicy(CPdfFitPolicy policy, double width, double height);
    // minimum = initial = factor × containing scale; maximum = 3 × that.
    static PdfxViewerFit scalesForPolicy(CPdfFitPolicy policy, double width, double height,
                                         double containingScale);
};
