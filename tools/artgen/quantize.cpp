/*
 * Reduces an image to a palette of at most maxColours opaque colours. reduceColours counts each
 * opaque colour in an ordered map. When few enough colours are found, it keeps them exactly.
 * Otherwise medianCut splits the counted swatches into boxes and takes their weighted means,
 * reordering the swatch vector in place. refine runs k-means rounds over those means, and the
 * result is rounded, deduplicated and sorted dark first. Pixels are then mapped to their nearest
 * entry, optionally with serpentine error diffusion.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace art {
namespace {

// One distinct opaque colour and how many pixels have it; the count weights every mean, variance
// and split.
struct Swatch {
    QRgb rgb;
    int count;
};

// Axis 0 is red, 1 green, anything else blue.
int channel(QRgb c, int axis)
{
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// Green matters most to the eye, blue least; close enough for choosing
// among palette entries.
const std::array<double, 3> kWeight = {3.0, 4.0, 2.0};

// Squared distance with no root, since it is only compared; e.g. a difference of 10 costs 300 in
// red but 400 in green.
double distance(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        d += kWeight[size_t(i)] * (a[size_t(i)] - b[size_t(i)]) * (a[size_t(i)] - b[size_t(i)]);
    return d;
}

std::array<double, 3> toVec(QRgb c) { return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))}; }

double luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// Ties in luma fall back to the RGB bits with alpha masked off, so the order never depends on
// input order.
void sortDarkFirst(QList<QRgb> &palette)
{
    std::sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) {
        const double la = luma(a), lb = luma(b);
        return la != lb ? la < lb : (a & 0xFFFFFFu) < (b & 0xFFFFFFu);
    });
}

// A half-open range [begin, end) of the swatch vector; medianCut keeps all boxes disjoint and
// contiguous.
struct Box {
    size_t begin, end;
    double error; // weighted squared distance of its colours to their mean
    int axis;     // channel with the widest spread
};

// Count-weighted variance per channel, computed as sum of squares minus squared sum over n, then
// weighted. The widest channel becomes the split axis.
Box measure(const std::vector<Swatch> &sw, size_t begin, size_t end)
{
    std::array<double, 3> sum{}, sq{};
    double n = 0;
    for (size_t i = begin; i < end; ++i) {
        for (int a = 0; a < 3; ++a) {
            const double v = channel(sw[i].rgb, a);
            sum[size_t(a)] += v * sw[i].count;
            sq[size_t(a)] += v * v * sw[i].count;
        }
        n += sw[i].count;
    }
    Box box{begin, end, 0.0, 0};
    double widest = -1.0;
    for (int a = 0; a < 3; ++a) {
        const double var = (sq[size_t(a)] - sum[size_t(a)] * sum[size_t(a)] / n) * kWeight[size_t(a)];
        box.error += var;
        if (var > widest) {
            widest = var;
            box.axis = a;
        }
    }
    // A single swatch has nothing to split; forcing zero also drops rounding residue, so such a
    // box is never chosen.
    if (end - begin < 2)
        box.error = 0.0;
    return box;
}

// Repeatedly splits the box with the largest error at its weighted median along its widest
// channel. It returns one count-weighted mean per box, possibly fewer than colours.
std::vector<std::array<double, 3>> medianCut(std::vector<Swatch> &sw, int colours)
{
    std::vector<Box> boxes{measure(sw, 0, sw.size())};
    while (int(boxes.size()) < colours) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        // Every box is a single colour, so no split can help.
        if (worst->error <= 0.0)
            break;
        const Box box = *worst;
        const int axis = box.axis;
        // Ties broken by the whole colour, so the split is the same every run.
        std::sort(sw.begin() + long(box.begin), sw.begin() + long(box.end), [axis](const Swatch &a, const Swatch &b) {
            const int ca = channel(a.rgb, axis), cb = channel(b.rgb, axis);
            return ca != cb ? ca < cb : a.rgb < b.rgb;
        });
        // cut is the first index where the pixels before it reach half the total. With counts 5,
        // 1, 1, 1 (total 8), cut falls after the first swatch. The loop stops at end - 1, so both
        // halves keep at least one swatch.
        long total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += sw[i].count;
        long run = 0;
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            run += sw[i].count;
            cut = i + 1;
            if (2 * run >= total)
                break;
        }
        *worst = measure(sw, box.begin, cut);
        boxes.push_back(measure(sw, cut, box.end));
    }
    std::vector<std::array<double, 3>> means;
    for (const Box &box : boxes) {
        std::array<double, 3> sum{};
        double n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            const auto v = toVec(sw[i].rgb);
            for (size_t a = 0; a < 3; ++a)
                sum[a] += v[a] * sw[i].count;
            n += sw[i].count;
        }
        means.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
    }
    return means;
}

// Linear scan; the lowest index wins a tie because the test is strict.
size_t nearest(const std::vector<std::array<double, 3>> &palette, const std::array<double, 3> &v)
{
    size_t best = 0;
    double bestD = std::numeric_limits<double>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const double d = distance(palette[i], v);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// Each round assigns every swatch to its nearest entry and moves the entry to their weighted mean;
// an entry that wins nothing keeps its old value.
void refine(const std::vector<Swatch> &sw, std::vector<std::array<double, 3>> &palette, int rounds)
{
    for (int r = 0; r < rounds; ++r) {
        std::vector<std::array<double, 4>> acc(palette.size(), {0, 0, 0, 0});
        for (const Swatch &s : sw) {
            const auto v = toVec(s.rgb);
            auto &a = acc[nearest(palette, v)];
            for (size_t k = 0; k < 3; ++k)
                a[k] += v[k] * s.count;
            a[3] += s.count;
        }
        for (size_t i = 0; i < palette.size(); ++i)
            if (acc[i][3] > 0)
                palette[i] = {acc[i][0] / acc[i][3], acc[i][1] / acc[i][3], acc[i][2] / acc[i][3]};
    }
}

} // namespace

Reduced reduceColours(const QImage &source, int maxColours, bool dither)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();

    std::map<QRgb, int> counts; // ordered: the same walk every run
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            // Without the assertion, any pixel that is not fully opaque is simply treated as
            // transparent.
            Q_ASSERT(qAlpha(c) == 0 || qAlpha(c) == 255);
            if (qAlpha(c) == 255)
                ++counts[c];
        }

    Reduced out;
    out.image = QImage(w, h, QImage::Format_ARGB32);
    out.image.fill(0);

    // Exact path: opaque pixels are copied unchanged and no dithering happens.
    if (int(counts.size()) <= maxColours) {
        for (const auto &entry : counts)
            out.palette.append(entry.first);
        sortDarkFirst(out.palette);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    out.image.setPixel(x, y, image.pixel(x, y));
        return out;
    }

    std::vector<Swatch> swatches;
    for (const auto &entry : counts)
        swatches.push_back({entry.first, entry.second});
    std::vector<std::array<double, 3>> palette = medianCut(swatches, maxColours);
    // Restores one fixed colour order after medianCut's in-place sorts, so refine accumulates in
    // the same order every run.
    std::sort(swatches.begin(), swatches.end(), [](const Swatch &a, const Swatch &b) { return a.rgb < b.rgb; });
    refine(swatches, palette, 6);

    // Rounded entries, duplicates merged.
    std::vector<std::array<double, 3>> rounded;
    // Two means may round to the same colour; only the first is kept, so the palette can end up
    // shorter than maxColours.
    for (const auto &p : palette) {
        const QRgb c = qRgb(int(std::lround(p[0])), int(std::lround(p[1])), int(std::lround(p[2])));
        if (!out.palette.contains(c))
            out.palette.append(c);
    }
    sortDarkFirst(out.palette);
    // Built after sorting, so an index from nearest is also an index into out.palette.
    for (QRgb c : out.palette)
        rounded.push_back(toVec(c));

    // Floyd-Steinberg, serpentine, at 3/4 strength: enough to break up
    // bands in the sky without adding visible grain.
    const double strength = dither ? 0.75 : 0.0;
    // Two rows of error, current and next, each padded by one column at both ends so x = -1 and x
    // = w need no bounds checks.
    std::vector<std::array<double, 3>> err(size_t((w + 2) * 2), {0, 0, 0});
    auto cur = [&](int x) -> std::array<double, 3> & { return err[size_t(x + 1)]; };
    auto nxt = [&](int x) -> std::array<double, 3> & { return err[size_t(w + 2 + x + 1)]; };
    for (int y = 0; y < h; ++y) {
        // Even rows run left to right and odd rows back; step points the way the scan goes, so
        // error is always pushed ahead.
        const bool ltr = y % 2 == 0;
        for (int i = 0; i < w; ++i) {
            const int x = ltr ? i : w - 1 - i;
            const int step = ltr ? 1 : -1;
            const QRgb c = image.pixel(x, y);
            // Transparent pixels neither take nor pass on error.
            if (qAlpha(c) != 255)
                continue;
            auto v = toVec(c);
            for (size_t k = 0; k < 3; ++k)
                v[k] = std::clamp(v[k] + cur(x)[k], 0.0, 255.0);
            const size_t idx = nearest(rounded, v);
            out.image.setPixel(x, y, out.palette[qsizetype(idx)]);
            for (size_t k = 0; k < 3; ++k) {
                // With strength 0 nothing spreads and the mapping is plain nearest colour.
                const double e = (v[k] - rounded[idx][k]) * strength;
                cur(x + step)[k] += e * 7.0 / 16.0;
                nxt(x - step)[k] += e * 3.0 / 16.0;
                nxt(x)[k] += e * 5.0 / 16.0;
                nxt(x + step)[k] += e * 1.0 / 16.0;
            }
        }
        // The next row becomes current and is cleared, padding included; error that spilled into
        // padding is never read.
        for (int x = -1; x <= w; ++x) {
            cur(x) = nxt(x);
            nxt(x) = {0, 0, 0};
        }
    }
    return out;
}

} // namespace art
