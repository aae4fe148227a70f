#include "bmp/MappedFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <numeric>

using bmp::MappedFile;

namespace {

constexpr std::int64_t FileBytes = 1 << 20;

std::uint64_t byteSum(std::span<const std::uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), std::uint64_t(0));
}

} // namespace

class TestMappedFile : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(FileBytes, '\x01')) == FileBytes);
    }

    void mapsTheWholeFile() {
        const MappedFile file(path(), FileBytes);
        QVERIFY(file.isOpen());
        std::uint64_t sum = 0;
        QVERIFY(
            file.guardedRead([&](std::span<const std::uint8_t> bytes) { sum = byteSum(bytes); }));
        QCOMPARE(sum, std::uint64_t(FileBytes));
    }

    void refusesAFileOverTheBound() { QVERIFY(!MappedFile(path(), FileBytes - 1).isOpen()); }

    // Another program cutting the file short while it is read costs the read,
    // not the program: the lost pages read as zeros and the read reports it.
    void fileCutShortUnderTheReadIsReported() {
        struct sigaction before {};
        QCOMPARE(sigaction(SIGBUS, nullptr, &before), 0);
        const MappedFile file(path(), FileBytes);
        QVERIFY(file.isOpen());
        QVERIFY(QFile::resize(path(), 4096));
        std::uint64_t sum = 0;
        QVERIFY(
            !file.guardedRead([&](std::span<const std::uint8_t> bytes) { sum = byteSum(bytes); }));
        QCOMPARE(sum, std::uint64_t(4096));
        // Bus errors outside a guarded read are left to their usual handling.
        struct sigaction after {};
        QCOMPARE(sigaction(SIGBUS, nullptr, &after), 0);
        QVERIFY(after.sa_sigaction == before.sa_sigaction);
    }

  private:
    QString path() const { return m_dir.filePath("picture.bmp"); }
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestMappedFile)
#include "tst_mappedfile.moc"
