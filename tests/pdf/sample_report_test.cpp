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
        const ToolRun run = RunTool(program, {Folder->path()});
        ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
        Files = {Folder->filePath(QStringLiteral("sample-report.pdf")),
                 Folder->filePath(QStringLiteral("sample-grid-report.pdf"))};
    }
    static void TearDownTestSuite()
    {
        delete Folder;
        Folder = nullptr;
    }

    static inline QTemporaryDir* Folder = nullptr;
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
        {"b838b439e7678a38ed560dff1c3ad16216a6ef85af5caca910c11c4854e1b1ec", "62684e175d62acdca3dc058729104c98387a05c5dc0724c27693a5b13270ff3b"},
        {"9ad4918766bfc741bb48c8770cf929bad0b370aa5eeea7e656db536e54ecb23f", "087281ac7e80a521178194aa97a44777ff6a0e446a74dcc44256234442370a55"},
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
