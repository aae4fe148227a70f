#pragma once

// The benchmarks' runner: a row's subject (the program's own way of doing some
// work) beside other ways of doing the same work, timed in turns so that every
// side sees the same state of the machine.
//
// Each side is warmed up and given a batch size that takes about the batch time;
// then every round times one batch of each side in turn (subject, first other,
// second other, ..., subject, ...). Per other side the table gives the median of
// the rounds' ratios, subject time over other time, and the lowest and highest
// ratio of any round: the spread shows the noise, and two runs agree when each
// ratio lies within the other's spread.
//
// Sides that draw also give their picture, the work done once alone on a fresh
// white canvas; once per run each such picture is compared with the subject's and
// the table gives the pixels that differ, beside the pixels the subject inked.
//
// Options: --rounds=N (at least 7, 15 unless given), --batch-ms=M (10 unless
// given), --only=TEXT (only the rows whose name contains TEXT).

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Keeps the compiler from leaving out the work that gave `value`.
template <class T> void keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

// One way of doing a row's work.
struct Side {
    std::string form; // how this side does it
    std::function<void(std::int64_t times)> repeat;
    // The work done once on a fresh white canvas; empty where nothing is drawn.
    std::function<QImage()> picture = {};
};

// `work` done `times` times, in a loop the compiler sees whole.
template <class Work> std::function<void(std::int64_t)> repeated(Work work) {
    return [work = std::move(work)](std::int64_t times) mutable {
        for (std::int64_t i = 0; i < times; ++i)
            work();
    };
}

// Who the other side is. A peer is another library doing the same work; a
// floor is the least work that gives the same result, which the subject can
// never beat: a subject faster than its floor in every round shows a wrong floor.
enum class Role { Peer, Floor };

struct Other {
    std::string who; // "QPainter", "Cairo", "floor", ...
    Role role;
    Side side;
};

// The sides of one row, made just before the row runs and dropped after it, so
// that only one row's canvases are alive at a time.
struct Contest {
    Side subject;
    std::vector<Other> others;
};

class Interleaved {
  public:
    // Reads the options; a wrong one prints the usage and ends the program.
    Interleaved(int argc, char** argv);

    // Starts a table whose subject column is `subject` ("engine", "program", ...).
    void table(const std::string& title, const std::string& subject);
    // Makes, runs and prints one row of the current table.
    void row(const std::string& name, const std::function<Contest()>& make);

  private:
    int m_rounds = 15;
    double m_batchSeconds = 0.010;
    std::string m_only;
    bool m_tableShown = false;
    std::string m_title, m_subject;
};

} // namespace bench
