/*
 * Turns a row's sides into table lines: a contest is made, each drawing side gives its picture,
 * each side gets a batch size, and the sides are timed in turns and reduced to medians and ratios.
 * Times travel as seconds for the work done once, indexed by side and then by round, the subject
 * at index 0. Ratios are formed within a round, so a slowdown that lasts the whole round largely
 * cancels out. The constructor settles the options, and table comes before the rows it heads,
 * since row prints the title and subject stored there.
 */
#include "Interleaved.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

constexpr int MinRounds = 7;

using Clock = std::chrono::steady_clock;

// Only the two ends of the batch read the clock, so the clock's own cost is spread over all its
// repetitions.
double secondsOf(const Side& side, std::int64_t times) {
    const auto start = Clock::now();
    side.repeat(times);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the side in growing batches until one takes a good part of `target`
// seconds, which warms it up too; returns the batch size that takes about
// `target`.
std::int64_t batchSizeFor(const Side& side, double target) {
    // The batch grows fourfold until it takes a quarter of the target, then is scaled to it: with
    // a target of 0.010 s, 64 times taking 0.004 s give 64 * 0.010 / 0.004 = 160.
    for (std::int64_t times = 1;; times *= 4) {
        const double seconds = secondsOf(side, times);
        // The cap of 2^40 ends the growth for work that takes almost no time. The lower bound of 1
        // serves slow work: one run of 1 s against 0.010 s would otherwise round to a batch of 0.
        if (seconds >= target / 4 || times >= (std::int64_t(1) << 40))
            return std::max<std::int64_t>(1, std::llround(double(times) * target / seconds));
    }
}

// times[s][r]: the time of side s's work once, in round r.
std::vector<std::vector<double>> timeInTurns(const std::vector<const Side*>& sides, int rounds,
                                             double batchSeconds) {
    std::vector<std::int64_t> batch;
    for (const Side* side : sides)
        batch.push_back(batchSizeFor(*side, batchSeconds));
    for (size_t s = 0; s < sides.size(); ++s) // a round in turn, not counted
        secondsOf(*sides[s], batch[s]);
    std::vector<std::vector<double>> times(sides.size());
    // Rounds are the outer loop, so the batches that one ratio compares run close together.
    // Dividing by the batch size makes sides with different batches comparable.
    for (int r = 0; r < rounds; ++r)
        for (size_t s = 0; s < sides.size(); ++s)
            times[s].push_back(secondsOf(*sides[s], batch[s]) / double(batch[s]));
    return times;
}

// Sorts a copy, because row still pairs the times by round afterwards. There must be at least one
// value; an even count gives the mean of the middle two, so 1, 2, 4, 9 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The unit is chosen before rounding, so 0.999999 s prints as 1000.00 ms.
std::string human(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

// How many pixels of `other` differ from `subject` in colour, and how many of
// `subject` are not white; all of `subject` differ when the sizes do.
struct PixelCheck {
    std::int64_t differing = 0;
    std::int64_t inked = 0;
};
PixelCheck comparePixels(const QImage& subject, const QImage& other) {
    const QImage a = subject.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    PixelCheck check;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        // With unequal sizes rowB stays null, so no row or column beyond the other picture is
        // read.
        const auto* rowB =
            a.size() == b.size() ? reinterpret_cast<const QRgb*>(b.constScanLine(y)) : nullptr;
        for (int x = 0; x < a.width(); ++x) {
            // The top byte of an RGB32 pixel is no part of its colour, so it is set on both sides
            // before comparing; white from qRgb has it set too.
            const QRgb pixel = rowA[x] | 0xff000000u;
            check.inked += pixel != white;
            check.differing += !rowB || pixel != (rowB[x] | 0xff000000u);
        }
    }
    return check;
}

// Draws the other side's picture here, outside any timing. "12 of 300" means 12 differing pixels
// beside 300 inked ones; the first number can be the larger, as it also counts pixels that are
// white in the subject.
std::string pixelsCell(const Side& other, const QImage& subjectPicture) {
    if (!other.picture || subjectPicture.isNull())
        return "-";
    const PixelCheck check = comparePixels(subjectPicture, other.picture());
    return std::to_string(check.differing) + " of " + std::to_string(check.inked);
}

[[noreturn]] void usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--rounds=N (N >= %d)] [--batch-ms=M] [--only=TEXT]\n", program,
                 MinRounds);
    std::exit(2);
}

} // namespace

Interleaved::Interleaved(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Gives the text after the option's name, pointing into argv, or null when the argument
        // does not start with it: "--rounds=20" gives "20".
        const auto value = [&](const char* option) -> const char* {
            const size_t length = std::strlen(option);
            return arg.compare(0, length, option) == 0 ? argv[i] + length : nullptr;
        };
        char* end = nullptr;
        if (const char* text = value("--rounds=")) {
            const long rounds = std::strtol(text, &end, 10);
            // An end still at the text means there was no number, and a character left over, as in
            // "20x", is refused too.
            if (end == text || *end != '\0' || rounds < MinRounds || rounds > 1000)
                usage(argv[0]);
            m_rounds = int(rounds);
        } else if (const char* text = value("--batch-ms=")) {
            const double ms = std::strtod(text, &end);
            // The range is tested as a negation so that "nan", which strtod reads as a number, is
            // refused: its comparisons are false.
            if (end == text || *end != '\0' || !(ms > 0 && ms <= 10000))
                usage(argv[0]);
            m_batchSeconds = ms / 1e3;
        } else if (const char* text = value("--only=")) {
            m_only = text;
        } else {
            usage(argv[0]);
        }
    }
}

void Interleaved::table(const std::string& title, const std::string& subject) {
    m_title = title;
    m_subject = subject;
    // The heading waits for the first row that passes the filter, so a table with no such row
    // prints nothing.
    m_tableShown = false;
}

void Interleaved::row(const std::string& name, const std::function<Contest()>& make) {
    // An empty m_only is found in every name, so without the option no row is skipped. The test
    // comes before make, which spares a skipped row its canvases.
    if (name.find(m_only) == std::string::npos)
        return;
    if (!m_tableShown) {
        std::printf("\n%s\n(%d rounds of batches of about %.0f ms; ratio: %s time / other "
                    "time, median of the rounds, lowest-highest round)\n\n",
                    m_title.c_str(), m_rounds, m_batchSeconds * 1e3, m_subject.c_str());
        std::printf("| %s | %s | other | form | its time | ratio | lowest-highest | "
                    "pixels differing |\n|---|---|---|---|---|---|---|---|\n",
                    "row", m_subject.c_str());
        m_tableShown = true;
    }
    const Contest contest = make();
    // These point into contest, which must stay unchanged while they are in use. The subject goes
    // first, so the times of others[o] are at times[o + 1].
    std::vector<const Side*> sides{&contest.subject};
    for (const Other& other : contest.others)
        sides.push_back(&other.side);

    // The pictures first: each side's warm-up comes after, on its own canvas.
    const QImage subjectPicture = contest.subject.picture ? contest.subject.picture() : QImage();
    std::vector<std::string> pixels;
    for (const Other& other : contest.others)
        pixels.push_back(pixelsCell(other.side, subjectPicture));

    const std::vector<std::vector<double>> times = timeInTurns(sides, m_rounds, m_batchSeconds);
    const std::string subjectTime = human(median(times[0]));
    if (contest.others.empty())
        std::printf("| %s | %s | | | | | | |\n", name.c_str(), subjectTime.c_str());
    for (size_t o = 0; o < contest.others.size(); ++o) {
        const Other& other = contest.others[o];
        // Above 1 the subject is slower. The median of the ratios need not equal the ratio of the
        // two printed times: 10, 20, 12 against 5, 10, 4 gives 2, 2, 3 with median 2, while the
        // medians 12 and 5 give 2.4.
        std::vector<double> ratios;
        for (int r = 0; r < m_rounds; ++r)
            ratios.push_back(times[0][size_t(r)] / times[o + 1][size_t(r)]);
        const double ratio = median(ratios);
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        // Even the highest ratio has to be below 1, so one round at or above it is enough to hold
        // the warning back.
        const char* warning = other.role == Role::Floor && *high < 1
                                  ? " (beats its floor in every round: the floor is wrong)"
                                  : "";
        std::printf("| %s | %s | %s | %s | %s | %.2f%s | %.2f-%.2f | %s |\n",
                    o == 0 ? name.c_str() : "", o == 0 ? subjectTime.c_str() : "",
                    other.who.c_str(), other.side.form.c_str(), human(median(times[o + 1])).c_str(),
                    ratio, warning, *low, *high, pixels[o].c_str());
    }
    // Shows each finished row at once, also when the output goes to a pipe or file and is
    // buffered.
    std::fflush(stdout);
}

} // namespace bench
