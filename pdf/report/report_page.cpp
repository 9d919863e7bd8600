/*
 * Carries a report file from creation to the viewer and draws the shared header and footer line.
 * The TReportFile constructor creates the file and begins the document; Show ends it, passes on
 * the layout faults and tries the viewer. FWhole divides the file's life: until it is set the
 * destructor deletes the file, afterwards the file stays. A report that no viewer takes goes
 * through KeepUnshownReport, called by Show itself or by the callback given to the opener.
 */
#include "pdf/report/report_page.h"

#include "core/common.h"
#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_writer.h"
#include "platform/shell.h"
#include "platform/temp_folder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

const QString kFooterText = QStringLiteral("SorvaneV3.1 Tavelio");
// %1 is the report's file.
const QString kNoViewerKept = QStringLiteral("PDFを表示するプログラムで帳票を開けませんでした。\r帳票は次のファイルに保存しました。\r%1");
const QString kNoViewerLost = QStringLiteral("PDFを表示するプログラムで帳票を開けませんでした。\r帳票のファイル %1 はSorvaneの終了時に削除されます。");
constexpr int kOpenAttempts = 4;
constexpr int kOpenRetryMSec = 250;

// Keeps a report that no viewer took where the user finds it, and says where; its path then.
QString KeepUnshownReport(const QString& path)
{
    const QString kept = platform::KeepInReportsFolder(path);
    // An empty path means the move failed: the report stays where it was, and the message warns
    // that it will be deleted.
    if (kept.isEmpty()) {
        ShowWarning(kNoViewerLost.arg(path));
        return path;
    }
    ShowWarning(kNoViewerKept.arg(QDir::toNativeSeparators(kept)));
    return kept;
}

// Measures with the canvas's current font and size, so both must be set before the call. With Left
// 42, Right 553 and a text 111 wide, right gives 442 and centre 42 + (511 - 111) / 2 = 242.
float AlignedX(TPDFContents& canvas, const TPDFRect& pageRect, TQXAlign align, const QString& text)
{
    const float width = canvas.TextWidth(text);
    if (align == TQXAlign::alRight)
        return float(pageRect.Right) - width;
    if (align == TQXAlign::alCenter)
        return float(pageRect.Left) + (float(pageRect.Right - pageRect.Left) - width) / 2;
    return float(pageRect.Left);
}

} // namespace

TReportFile::TReportFile(TPDFMaker& maker)
    : FMaker(maker), FFolder(platform::TempFolder()), FFile(std::make_unique<QFile>())
{
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"));
    FFilePath = platform::CreateTempFile(stem, QStringLiteral(".pdf"), FFile.get());
    if (FFilePath.isEmpty())
        throw TPDFError(QStringLiteral("ファイル %1 を作成できません。").arg(FFolder + stem + QStringLiteral(".pdf")));
    FMaker.BeginDoc(FFile.get());
}

TReportFile::~TReportFile()
{
    if (FWhole)
        return;
    // Closed first, since some platforms refuse to remove an open file.
    FFile->close();
    QFile::remove(FFilePath);
}

void TReportFile::Show(const TLayoutFaults& faults)
{
    FMaker.EndDoc(true);
    // Set only after EndDoc has returned: if it throws, the destructor still removes the partial
    // file.
    FWhole = true;
    TellLayoutFaults(FFilePath, faults);
    // The file may outlive this object: the opener's answer can come after the report is gone.
    const auto refused = [path = FFilePath] { KeepUnshownReport(path); };
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (platform::ShellOpenFile(FFilePath, refused))
            return;
        // No wait follows the last attempt, so four attempts wait 3 x 250 = 750 ms at most.
        if (attempt < kOpenAttempts)
            WaitMSec(kOpenRetryMSec);
    }
    // FilePath must name the place the report was moved to.
    FFilePath = KeepUnshownReport(FFilePath);
}

void PrintReportHeader(TPDFContents& canvas, const TPDFRect& pageRect, const TQXTitle& title,
                       const std::vector<TQXTitle>& subTitles, bool printDate, float titleAdvance, float& currentY)
{
    canvas.Font = title.Font;
    canvas.FontSize = 11;
    canvas.FillColor = kPDFBlack;
    if (printDate) {
        const QString date = QStringLiteral("作成日:") + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        canvas.TextOut(float(pageRect.Right) - canvas.TextWidth(date), float(pageRect.Top - 11), date);
    }
    canvas.FontSize = float(title.FontSize);
    canvas.TextOut(AlignedX(canvas, pageRect, title.Align, title.Value), float(pageRect.Top - title.FontSize), title.Value);
    // With Top 800, a 20-point title stands at 780; an advance of 36 puts currentY at 764, so a
    // 12-point subtitle stands at 752 and leaves 750.
    currentY -= titleAdvance;
    for (const TQXTitle& line : subTitles) {
        canvas.Font = line.Font;
        canvas.FontSize = float(line.FontSize);
        canvas.FillColor = kPDFBlack;
        canvas.TextOut(AlignedX(canvas, pageRect, line.Align, line.Value), currentY - float(line.FontSize), line.Value);
        currentY -= float(line.FontSize + 2);
    }
}

void PrintFooterLine(TPDFContents& canvas, float x, float y)
{
    canvas.FontSize = 8;
    canvas.FillColor = kPDFBlack;
    canvas.TextOut(x, y, kFooterText);
}
