// Mutated databases of the other system through the Access reader and the import: nothing may
// crash or hang, a file is staged or refused with a Japanese message (never the tools' words),
// and what an import takes is possible. Most cases stage one table of a small mutated file;
// every 100th runs the whole import of the four kinds over the mutated sample. CI runs a bounded number of cases;
// SV_FUZZ_CASES=<n> runs more, SV_FUZZ_SEED=<n> repeats a run (run it in the sanitizer build,
// see the README).

#include "import/foreign_import.h"

#include "platform/access_reader.h"
#include "platform/db/connection.h"

#include "foreign_database.h"

#include "support/jet_writer.h"

#include "support/program_test.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <random>
#include <string>

namespace {

class SilentProgress : public IImportProgress {
public:
    void OpenProgress() override {}
    void SetProgress(const QString&, int) override {}
    void StepProgress() override {}
    void CloseProgress() override {}
};

// Changes a Jet file the ways a damaged disk or a crafted file would: bits and bytes anywhere,
// 16- and 32-bit numbers (counts, offsets, page numbers, values) set to edge values, a page cut
// off, copied over another or left as zeros.
class Mutator {
public:
    explicit Mutator(quint64 seed) : FRandom(seed) {}

    QByteArray Mutate(QByteArray bytes)
    {
        for (int n = Below(3) + 1; n > 0; --n)
            Once(bytes);
        return bytes;
    }

private:
    static constexpr int kPage = 4096;

    int Below(int n) { return n > 0 ? int(FRandom() % quint64(n)) : 0; }
    // A place after the header page, where the catalogue, definitions and rows are.
    int Place(const QByteArray& b) { return b.size() > kPage ? kPage + Below(int(b.size()) - kPage) : Below(int(b.size())); }
    template <class T>
    void Put(QByteArray& b, int at, T value)
    {
        if (at >= 0 && at + int(sizeof value) <= b.size())
            std::memcpy(b.data() + at, &value, sizeof value);
    }

    void Once(QByteArray& b)
    {
        static const quint16 kShorts[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x0FFF, 0x1000, 0x7FFF, 0x8000, 0xFFFF};
        static const quint32 kLongs[] = {0, 1, 2, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 3, 44545};
        static const char kBytes[] = {'\0', '\x01', '?', '\x7F', '\x80', '\xD8', '\xDC', '\xFF'};
        const int pages = int(b.size() / kPage);
        switch (Below(8)) {
        case 0:
        case 1:
            b[Place(b)] = char(b[Place(b)] ^ char(1 << Below(8)));
            break;
        case 2:
            b[Place(b)] = kBytes[Below(int(sizeof kBytes))];
            break;
        case 3:
            Put(b, Place(b) & ~1, kShorts[Below(int(std::size(kShorts)))]);
            break;
        case 4:
            Put(b, Place(b) & ~3, kLongs[Below(int(std::size(kLongs)))]);
            break;
        case 5: // the last pages cut off
            if (pages > 2)
                b.truncate(kPage * (1 + Below(pages - 1)));
            break;
        case 6: // a page over another
            if (pages > 2)
                b.replace(kPage * (1 + Below(pages - 1)), kPage, b.mid(kPage * (1 + Below(pages - 1)), kPage));
            break;
        case 7: // a page of zeros
            if (pages > 2)
                b.replace(kPage * (1 + Below(pages - 1)), kPage, QByteArray(kPage, '\0'));
            break;
        }
    }

    std::mt19937_64 FRandom;
};

// The tool's own words that must not reach the user.
bool InEnglish(const QString& message)
{
    for (const char* word : {"No table", "found", "Error", "error:", "Warning", "Couldn't", "Unable"}) {
        if (message.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

class ForeignFuzzTest : public ProgramTest {
protected:
    void SetUp() override
    {
        auto installation = std::make_unique<TestInstallation>();
        ASSERT_TRUE(installation->ok());
        StartProgram(std::move(installation));
    }
};

} // namespace

TEST_F(ForeignFuzzTest, MutatedDatabasesAreStagedOrRefusedAndImportedPossibly)
{
    const int cases = qEnvironmentVariableIsSet("SV_FUZZ_CASES") ? qEnvironmentVariableIntValue("SV_FUZZ_CASES") : 1500;
    const quint64 seed = qEnvironmentVariableIsSet("SV_FUZZ_SEED") ? quint64(qEnvironmentVariable("SV_FUZZ_SEED").toULongLong())
                                                                  : std::random_device()();
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    QTemporaryDir dir;
    ASSERT_TRUE(TForeignDatabase::Sample().Write(dir.path()));
    const QString vosk = dir.filePath(QStringLiteral("vosk.mdb"));
    const QString small = dir.filePath(QStringLiteral("small.mdb"));
    QByteArray whole, part;
    {
        // The reader alone reads a file of two small tables, where most mutations hit what it
        // reads; the import reads the whole sample.
        TJetWriter writer(TJetWriter::Format::Jet4);
        const TForeignDatabase sample = TForeignDatabase::Sample();
        writer.AddTable({QStringLiteral("FMT"),
                         {{QStringLiteral("TbName")}, {QStringLiteral("LkName")}, {QStringLiteral("Name")},
                          {QStringLiteral("cd1"), TJetWriter::Type::Long}, {QStringLiteral("cd2"), TJetWriter::Type::Long},
                          {QStringLiteral("cd3"), TJetWriter::Type::Long}},
                         sample.Fmt.mid(0, 4)});
        writer.AddTable({QStringLiteral("tori"),
                         {{QStringLiteral("tori_cd"), TJetWriter::Type::Long}, {QStringLiteral("name")}, {QStringLiteral("tel")},
                          {QStringLiteral("stop"), TJetWriter::Type::Double}},
                         {{5, QStringLiteral("青果の八百辰"), QStringLiteral("03-1234-5678"), 0.5},
                          {QVariant(), QStringLiteral("𠮷田商店"), QVariant(), 1e300},
                          {7, QStringLiteral("\"引用\",改行\nあり"), QStringLiteral("?"), -1.0}}});
        ASSERT_TRUE(writer.Write(small));
        QFile f(vosk), g(small);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
        whole = f.readAll();
        part = g.readAll();
    }
    const QString staging = dir.filePath(QStringLiteral("staged.db"));
    Mutator mutator(seed);
    SilentProgress progress;
    int staged = 0, imported = 0;
    for (int i = 0; i < cases; ++i) {
        const bool reader = i % 100 != 99;
        {
            QFile f(reader ? small : vosk);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(mutator.Mutate(reader ? part : whole));
        }
        if (reader) {
            const QString table = i % 2 ? QStringLiteral("tori") : QStringLiteral("FMT");
            platform::access::StageOptions options;
            options.silenceMs = 5000;
            const db::Status s = platform::access::StageTables({{small, table, QStringLiteral("t"), {}}}, staging, {}, options);
            if (s) {
                ++staged;
                db::Connection con;
                ASSERT_TRUE(con.Open(staging, db::OpenMode::ReadOnly)) << "case " << i;
                QVariant rows;
                ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT count(*) FROM t"), rows)) << "case " << i;
            } else {
                ASSERT_FALSE(s.message.isEmpty()) << "case " << i;
                ASSERT_FALSE(InEnglish(s.message)) << "case " << i << ": " << s.message.toStdString();
                ASSERT_FALSE(QFile::exists(staging)) << "case " << i;
            }
            continue;
        }
        Boxes.clear();
        const int logged = int(LogLines().size());
        TForeignDBImport import(progress);
        if (import.Run(vosk, {true, true, true, true}, {})) {
            ++imported;
            continue;
        }
        // A refusal is told: by the reader's box, the import's reason, or at least its log line.
        ASSERT_TRUE(!Boxes.isEmpty() || !import.Refusal().isEmpty() || LogLines().size() > logged) << "case " << i;
        for (const QString& box : Boxes)
            ASSERT_FALSE(InEnglish(box)) << "case " << i << ": " << box.toStdString();
        ASSERT_FALSE(InEnglish(import.Refusal())) << "case " << i;
    }
    // What the imports took is possible.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Ref < 0 OR Ref >= 100 OR Ene < 0")), 0);
    for (const char* lines : {"Ry_Lib_s", "Ko_Lib_Ry_s", "D_Ry_s"}) {
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE Syoumi < 0 OR Syoumi > 1000000 OR Junbi < 0 OR Junbi > 1000000")
                            .arg(QLatin1String(lines))),
                  0)
            << lines;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ry_Lib WHERE Type = 4 AND (Ninzu < 1 OR Ninzu > 99)")), 0);
    for (const char* dishes : {"Ko_Lib_Ry", "D_Ry"}) {
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE Ninzu < 1 OR Ninzu > 99 OR Meal NOT IN (SELECT Code FROM Meal)")
                            .arg(QLatin1String(dishes))),
                  0)
            << dishes;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ParsonCount WHERE Meal NOT IN (SELECT Code FROM Meal) OR Count < 0")), 0);
    // The mutations leave enough files readable that the checks mean something.
    EXPECT_GT(staged, cases / 20);
    if (cases >= 1000) {
        EXPECT_GT(imported, 0);
    }
}
