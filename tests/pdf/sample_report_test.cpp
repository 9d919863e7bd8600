// The sample reports, written by the pdfsample program, read back with qpdf and poppler's tools:
// valid files, the Japanese and Latin texts, the fonts, pages a viewer renders, and the same
// bytes for the same report from one build of the writer to the next.

#include "pdf_inspect.h"
#include "platform/cp932.h"
#include "sample_report.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SampleReports : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Folder = new QTemporaryDir;
        const QString program = QStringLiteral(SV_BINARY_DIR "/tests/pdf/pdfsample");
        Run = RunTool(program, {Folder->path()});
        Files = {Folder->filePath(QStringLiteral("sample-report.pdf")),
                 Folder->filePath(QStringLiteral("sample-grid-report.pdf"))};
    }
    static void TearDownTestSuite()
    {
        delete Folder;
        Folder = nullptr;
    }
    // A program that failed fails every test (a failure in SetUpTestSuite would skip them).
    void SetUp() override { ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString(); }

    static inline QTemporaryDir* Folder = nullptr;
    static inline ToolRun Run;
    static inline QStringList Files;
};

} // namespace

TEST_F(SampleReports, QpdfFindsNoError)
{
    for (const QString& file : Files) {
        const ToolRun run = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
        EXPECT_EQ(run.Exit, 0) << run.Out.toStdString() << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains("No syntax or stream encoding errors found")) << run.Out.toStdString();
    }
}

TEST_F(SampleReports, TextComesBackFromEveryPrintItem)
{
    const QString report = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), Files[0], QStringLiteral("-")}).Out);
    const QString expected[] = {
        sample::Title,                         // title (Gothic)
        sample::LatinText,                     // subtitle in Arial
        sample::MinchoText,                    // subtitle in Mincho
        QStringLiteral("見本施設 給食管理室"), // head text box
        QStringLiteral("摂取量と基準"),        // grid, merged title cell
        QStringLiteral("グラフマーク:"),       // the graph column's legend
        QStringLiteral("タンパク質（P）"),     // PFC chart
        QStringLiteral("カルシウム"),          // radar chart
        QStringLiteral("備考：推奨量"),        // main text box
        QStringLiteral("エネルギー摂取量の推移（kcal）"), // line graph
        QStringLiteral("作成者：管理栄養士"),  // foot text box
        sample::GridTitle,                     // the second Print call
        QStringLiteral("2 - 2"),               // page numbers across and down
        QStringLiteral("SorvaneV3.1 Tavelio"), // footer line
    };
    for (const QString& text : expected)
        EXPECT_TRUE(report.contains(text)) << text.toStdString();
    const QString grid = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), Files[1], QStringLiteral("-")}).Out);
    for (const QString& text : {sample::GridTitle, sample::LatinText, QStringLiteral("食品名"), QStringLiteral("合計5")})
        EXPECT_TRUE(grid.contains(text)) << text.toStdString();
}

TEST_F(SampleReports, PdffontsListsTheEightFontsUnembedded)
{
    const ToolRun run = RunTool(QStringLiteral("pdffonts"), {Files[0]});
    ASSERT_EQ(run.Exit, 0);
    QStringList fonts;
    const QList<QByteArray> lines = run.Out.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        // The name is the first 37 columns; Japanese names are CP932 bytes.
        const QString name = platform::cp932::Decode(lines[i].left(37).trimmed());
        const QByteArray rest = lines[i].mid(37).simplified();
        fonts << name;
        EXPECT_TRUE(rest.contains(" no no no ")) << rest.toStdString(); // not embedded
        if (rest.startsWith("CID"))
            EXPECT_TRUE(rest.startsWith("CID TrueType 90msp-RKSJ-H")) << rest.toStdString();
        else
            EXPECT_TRUE(rest.startsWith("TrueType WinAnsi")) << rest.toStdString();
    }
    fonts.sort();
    QStringList expected = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝"),       QStringLiteral("Century"),
                            QStringLiteral("Century,Bold"),  QStringLiteral("Arial"),          QStringLiteral("Arial,Bold"),
                            QStringLiteral("Courier"),       QStringLiteral("Courier,Bold")};
    expected.sort();
    EXPECT_EQ(fonts, expected);
}

TEST_F(SampleReports, PagesRenderWithoutComplaint)
{
    QTemporaryDir images;
    for (const QString& file : Files) {
        const ToolRun run = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), file, images.filePath(QStringLiteral("page"))});
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err, QByteArray());
    }
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {Files[0]});
    EXPECT_TRUE(info.Out.contains("PDF version:     1.2"));
    EXPECT_TRUE(info.Out.contains("Producer:        MorvitPDF10"));
}

TEST_F(SampleReports, DrawingAndTextStayTheSameForTheSameReport)
{
    // Digests, with fixed dates, of what the pages draw (the operators of every page, inflated)
    // and of the text pdftotext reads back; when a change is meant to alter the output, look at
    // the new files and update them.
    struct Expected {
        std::string Contents;
        std::string Text;
    };
    const Expected expected[] = {
        {"9d674045fc75a2dcce3b8ff8b951b9f3646b1a1a54bdda437b92a9c5ac205ef6", "81800a808a0c32a8fe48b652c08bd1a1bb801ff98d31ec9271f8ea7ca90d5580"},
        {"dbc4cc06433c12db2fcbdad7f766add590c2af8259034d863b391f73d2229f15", "0ef8d08277dde0417641afa6f152eeff9529ed000ba800b896474cd92471cb25"},
    };
    for (int i = 0; i < 2; ++i) {
        QFile file(Files[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const PdfInspect pdf(file.readAll());
        EXPECT_EQ(pdf.XrefProblem(), QString()) << Files[i].toStdString();
        EXPECT_EQ(ContentsDigest(pdf).toStdString(), expected[i].Contents) << Files[i].toStdString();
        EXPECT_EQ(Sha256Hex(PdfText(Files[i]).toUtf8()).toStdString(), expected[i].Text) << Files[i].toStdString();
    }
}
