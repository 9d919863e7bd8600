// TSVCalc's tab "栄養摂取状況": the person labels, the intake gauges against the intake
// standards, the goal attainment and the energy and nutrient ratios, their prints and copies.

#include "evaluation/summary_window.h"

#include "controls/fonts.h"
#include "controls/graphs.h"
#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/colors.h"
#include "core/common.h"
#include "core/error_log.h"
#include "evaluation/assessment_report.h"
#include "evaluation/calc_ratios.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/goal_attainment_report.h"
#include "evaluation/intake_report.h"
#include "evaluation/summary_grid.h"
#include "platform/db/connection.h"
#include "platform/numbers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Also the scroll step of TGaugeScroll, so one notch of the scroll bar moves the list by exactly
// one gauge. CreateIBGraphs fixes each gauge to this height; change both uses together.
constexpr int kGaugeHeight = 44;
// Two lines: the long captions are broken between their words.
constexpr int kHeaderHeight = 30;

const QString kGaugePage = QStringLiteral("　食事摂取量・摂取基準量　");
const QString kGoalPage = QStringLiteral("　摂取目標到達度　");
const QString kRatePage = QStringLiteral(" 栄養摂取比率 ");

// The fixed labels of the ratio page, in the order of their copy lines.
const QString kLabelP = QStringLiteral("タンパク質（P ）");
const QString kLabelF = QStringLiteral("脂質（F ）");
const QString kLabelC = QStringLiteral("炭水化物（C ）");
const QString kLabelKoku = QStringLiteral("穀類エネルギー比");
const QString kLabelDoutan = QStringLiteral("動物性タンパク質比　（50％)");
const QString kLabelShibou = QStringLiteral("飽和：一価不飽和：多価不飽和 （３：４：３）");
const QString kLabelN63 = QStringLiteral("n-6系脂肪酸 ： n-3系脂肪酸　（４：１）");

// The columns of the gauge list's header, in percent of its width, as the gauges lay out theirs.
const struct {
    const char* Caption;
    // The shares add up to 100. resizeEvent cuts each width down to whole pixels, so at a width of
    // 333 the columns take 69, 39, 19, 19, 19, 43, 19 and 99, 326 in all; the loss falls at the
    // right end, behind the empty last caption.
    int Percent;
} kGaugeColumns[] = {{"栄養素", 21}, {"摂取量", 12}, {"推定平均\n必要量", 6}, {"推奨量", 6}, {"目安量", 6},
                     {"目標量", 13}, {"耐容\n上限量", 6}, {"", 30}};

// The gauge list: a scroll area whose fixed header row stands above the scrolled gauges, exactly
// as wide as they are.
class TGaugeScroll : public QScrollArea {
public:
    // The header is a child of the scroll area itself and not of the scrolled widget, so it keeps
    // its place while the gauges move. The labels are only created here, in the order of
    // kGaugeColumns; resizeEvent gives them their places.
    explicit TGaugeScroll(QWidget* parent) : QScrollArea(parent), FHeader(new QFrame(this))
    {
        FHeader->setFrameStyle(QFrame::Panel | QFrame::Raised);
        FHeader->setAutoFillBackground(true);
        FHeader->setBackgroundRole(QPalette::Button);
        for (const auto& column : kGaugeColumns) {
            auto* label = new QLabel(QString::fromUtf8(column.Caption), FHeader);
            label->setAlignment(Qt::AlignCenter);
            FLabels.push_back(label);
        }
        // Keeps a strip above the viewport free for the header; without it the header would cover
        // the top of the first gauge.
        setViewportMargins(0, kHeaderHeight, 0, 0);
        // A bar that is always there keeps the viewport equally wide whether or not the gauges
        // overflow it.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets the gauge panel follow the viewport's width, which is also the width given to the
        // header, so the columns of both stay in line.
        setWidgetResizable(true);
        verticalScrollBar()->setSingleStep(kGaugeHeight);
    }

protected:
    // The base class goes first because it lays out the viewport, whose geometry everything below
    // is derived from.
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        const QRect area = viewport()->geometry();
        // The viewport's geometry is in the coordinates of the scroll area, the header's parent.
        // Going up by kHeaderHeight lands on the strip that setViewportMargins left free.
        FHeader->setGeometry(area.left(), area.top() - kHeaderHeight, area.width(), kHeaderHeight);
        int x = 2;
        for (size_t i = 0; i < FLabels.size(); ++i) {
            const int w = area.width() * kGaugeColumns[i].Percent / 100;
            FLabels[i]->setGeometry(x, 0, w, kHeaderHeight);
            // Comes after setGeometry, since the font is fitted to the label's new size.
            FitLabelFont(*FLabels[i]);
            x += w;
        }
        // QScrollArea sets the page step to the viewport height when it lays out its bars, so the
        // step of five gauges (5 * 44 = 220) has to be set again after the base call.
        verticalScrollBar()->setPageStep(kGaugeHeight * 5);
    }

private:
    QFrame* FHeader;
    // Same index as kGaugeColumns: entry i takes its width from column i.
    std::vector<QLabel*> FLabels;
};

// A legend entry: a mark in its colour and its text.
QWidget* LegendEntry(const QString& mark, TColor color, const QString& text, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(2);
    auto* markLabel = new QLabel(mark, entry);
    // Only the mark is coloured; the text beside it is a label of its own and keeps the normal
    // text colour. name() gives the colour as "#rrggbb", which a style sheet understands.
    markLabel->setStyleSheet(QStringLiteral("color: %1;").arg(WinColor(color).name()));
    layout->addWidget(markLabel);
    layout->addWidget(new QLabel(text, entry));
    return entry;
}

// A value panel of the ratio page.
QLabel* ValuePanel(const QString& text, QWidget* parent)
{
    auto* panel = new QLabel(text, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(90);
    return panel;
}

// Whole numbers joined by ":", divided by their greatest common divisor when every one is above
// 0 (with a 0 among them they stand as they are).
QString RatioText(std::vector<int> values)
{
    // Needs at least one value, since the first one starts the fold over the divisors; the callers
    // pass three and two. For 12, 16, 12 the divisor goes 12, 4, 4 and the text is "3:4:3". For 9,
    // 0 nothing is divided and "9:0" is returned.
    if (std::all_of(values.begin(), values.end(), [](int v) { return v > 0; })) {
        const int divisor = std::accumulate(values.begin() + 1, values.end(), values[0], GreatestCommonDivisor);
        for (int& v : values)
            v /= divisor;
    }
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(':'));
}

// Rounding comes before the ratio is reduced, because a common divisor exists only for whole
// numbers: 8.2 g and 2.1 g become 8 and 2, which RatioText shows as "4:1".
int WholeGrams(double grams)
{
    return int(Round(grams));
}

// `value` is already a percentage, not a fraction. One decimal is always shown, and the unit is
// appended as given, so the caller decides on a space before the percent sign: 15.24 with " %"
// gives "15.2 %".
QString Share(double value, const QString& unit)
{
    return FormatFloat(QStringLiteral("0.0"), value) + unit;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The form

void TSVCalc::BuildIntakePanel()
{
    JuPanel = NewPanel(QStringLiteral("栄養摂取状況"));
    auto* person = new QGridLayout;
    person->setHorizontalSpacing(16);
    // Makes an empty label in the given cell. The texts come later, in SetIBGraphs, and without a
    // person's data all but the percent note stay empty.
    const auto label = [this](int row, int col, QGridLayout* grid) {
        auto* l = new QLabel(JuPanel);
        grid->addWidget(l, row, col);
        return l;
    };
    lblName = label(0, 0, person);
    lblAge = label(0, 1, person);
    lblSex = label(0, 2, person);
    lblActivity = label(0, 3, person);
    lblPreg = label(0, 4, person);
    lblTall = label(1, 0, person);
    lblWeight = label(1, 1, person);
    lblBMI = label(1, 2, person);
    LblIBpercent = label(1, 3, person);
    // Column 5 holds nothing and takes all spare width, which pushes the button in column 6 to the
    // right edge.
    person->setColumnStretch(5, 1);
    BtnAssessment = new QPushButton(QStringLiteral("栄養摂取状況(総括)"), JuPanel);
    // The summary print is offered only for a person, so FPData has to be set before the panel is
    // built.
    BtnAssessment->setVisible(FPData != nullptr);
    person->addWidget(BtnAssessment, 0, 6, 2, 1);
    // The cast is unchecked: it relies on NewPanel giving the panel a vertical box layout.
    static_cast<QVBoxLayout*>(JuPanel->layout())->addLayout(person);

    JuPages = new QTabWidget(JuPanel);
    // The page builders use JuPages as the parent of their page, so the tab widget has to exist
    // before them. The page pointers are kept because ShowIntake finds the goal tab by its page.
    IBPage = BuildGaugePage();
    ISPage = BuildGoalPage();
    RatePage = BuildRatePage();
    JuPages->addTab(IBPage, kGaugePage);
    JuPages->addTab(ISPage, kGoalPage);
    JuPages->addTab(RatePage, kRatePage);
    JuPanel->layout()->addWidget(JuPages);

    // The print objects do not exist yet; ShowIntake creates them. The handlers therefore look up
    // the member at the time of the click instead of capturing a pointer here.
    connect(BtnAssessment, &QPushButton::clicked, this, [this] { ASPrint->PrintMain(TQXPageSize::psA3tate); });
    connect(BtnIBPrint, &QPushButton::clicked, this, [this] { IBPrint->PrintMain(TQXPageSize::psA3tate); });
    connect(BtnISPrint, &QPushButton::clicked, this, [this] { ISPrint->PrintMain(TQXPageSize::psA3yoko); });
}

// Builds the page with an empty gauge panel. CreateIBGraphs fills it later, once the intake
// records are known.
QWidget* TSVCalc::BuildGaugePage()
{
    auto* page = new QWidget(JuPages);
    auto* layout = new QVBoxLayout(page);
    IBScroll = new TGaugeScroll(page);
    IBPanel = new QWidget(IBScroll);
    auto* gauges = new QVBoxLayout(IBPanel);
    // No margins and no spacing, so the gauges are as wide as the header above them and follow
    // each other at exactly kGaugeHeight, which the scroll step counts on.
    gauges->setContentsMargins(0, 0, 0, 0);
    gauges->setSpacing(0);
    // The panel has its layout before it is handed over, as QScrollArea requires; from here on the
    // scroll area owns it.
    IBScroll->setWidget(IBPanel);
    layout->addWidget(IBScroll, 1);

    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel(QStringLiteral("グラフマーク:"), page));
    // The triangles stand for the standards marked on a gauge. The colour values are written out
    // here and again in the list below, so a changed colour has to be changed in both.
    for (const auto& [color, text] : std::initializer_list<std::pair<TColor, const char*>>{
             {0x9E9EFF, "推定平均必要量"}, {0xFF5E36, "推奨量"}, {0x9FF537, "目安量"}, {0xEAD118, "目標量"}, {0x2925FF, "耐容上限量"}})
        marks->addWidget(LegendEntry(QStringLiteral("▲"), color, QString::fromUtf8(text), page));
    marks->addStretch();
    BtnIBPrint = new QPushButton(QStringLiteral("印刷"), page);
    marks->addWidget(BtnIBPrint);
    layout->addLayout(marks);

    auto* colors = new QHBoxLayout;
    colors->addWidget(new QLabel(QStringLiteral("グラフカラー:"), page));
    // The squares explain the colours of the bars. The first five are the colours of the marks
    // above, in the same order; the sixth, for nutrients outside the standards, has no mark.
    for (const auto& [color, text] : std::initializer_list<std::pair<TColor, const char*>>{
             {0x9E9EFF, "不足の心配ややあり"}, {0xFF5E36, "不足の心配ほぼ無し"}, {0x9FF537, "標準的摂取量"},
             {0xEAD118, "健康維持に好適"}, {0x2925FF, "摂取過多"}, {0xA6A6A6, "摂取基準外"}})
        colors->addWidget(LegendEntry(QStringLiteral("■"), color, QString::fromUtf8(text), page));
    colors->addStretch();
    layout->addLayout(colors);
    return page;
}

QWidget* TSVCalc::BuildGoalPage()
{
    auto* page = new QWidget(JuPages);
    auto* layout = new QHBoxLayout(page);
    ISGrid = new TStringGridEx(page);
    ISGrid->SetEditing(false);
    ISGrid->SetColCount(5);
    // The header and one empty data row. SetISGrid fills this row first and takes its empty name
    // cell as the sign that there is nothing to show.
    ISGrid->SetRowCount(2);
    ISGrid->SetFixedCols(0);
    ISGrid->SetFixedRows(1);
    // The order of these columns is the order in which SetISGrid lists the texts of a row.
    const struct {
        const char* Caption;
        int Width;
        Qt::Alignment Align;
    } columns[] = {{"  栄養素", 150, Qt::AlignLeft}, {"摂取量 ", 70, Qt::AlignRight}, {"摂取目標", 70, Qt::AlignRight},
                   {"到達度 ", 70, Qt::AlignRight}, {"耐容上限", 70, Qt::AlignRight}};
    for (int c = 0; c < 5; ++c) {
        ISGrid->GridColumns().Items(c)->SetCaption(QString::fromUtf8(columns[c].Caption));
        ISGrid->GridColumns().Items(c)->SetAlignment(columns[c].Align);
        ISGrid->GridColumns().Items(c)->SetCanEdit(false);
        // The caption also goes into the header cell, because CopyISGrid copies cells; these texts
        // form the first line of the copy.
        ISGrid->SetCells(c, 0, QString::fromUtf8(columns[c].Caption));
        ISGrid->setColumnWidth(c, columns[c].Width);
    }
    layout->addWidget(ISGrid, 1);

    auto* right = new QVBoxLayout;
    ISGraph = new TISGraph(page);
    ISGraph->SetGraphLineColor(Qt::blue);
    ISGraph->SetMaxPercentColor(Qt::red);
    ISGraph->SetGraphSize(60);
    ISGraph->SetLimitValue(150);
    ISGraph->setMinimumSize(320, 320);
    right->addWidget(ISGraph, 1);
    BtnISPrint = new QPushButton(QStringLiteral("印刷"), page);
    right->addWidget(BtnISPrint, 0, Qt::AlignRight);
    layout->addLayout(right, 1);
    return page;
}

// Graph on the left, captions and value panels on the right. The panels are kept as members
// because CreatePFCAnalize and SetNutritionRate fill them, and ShowIntake and CopyRates read their
// texts back.
QWidget* TSVCalc::BuildRatePage()
{
    auto* page = new QWidget(JuPages);
    auto* layout = new QHBoxLayout(page);
    PFCGraph1 = new TPFCGraph(page);
    PFCGraph1->SetGraphLineColor(Qt::blue);
    PFCGraph1->SetMaxPercentColor(Qt::red);
    PFCGraph1->SetGraphSize(95);
    PFCGraph1->SetLimitValue(150);
    PFCGraph1->setMinimumSize(320, 320);
    layout->addWidget(PFCGraph1, 1);

    auto* grid = new QGridLayout;
    int row = 0;
    // Spans both columns and moves `row` on, so headings and lines can be added in the order in
    // which they appear.
    const auto heading = [&](const QString& text) {
        auto* label = new QLabel(text, page);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, row++, 0, 1, 2);
    };
    // `row` moves on only with the second widget, so the caption and its panel share a row.
    // `first` is the text shown until a value is set.
    const auto line = [&](const QString& text, const QString& first) {
        grid->addWidget(new QLabel(text, page), row, 0);
        QLabel* panel = ValuePanel(first, page);
        grid->addWidget(panel, row++, 1);
        return panel;
    };
    heading(QStringLiteral("エネルギー摂取比"));
    // These first texts are more than placeholders: where SetNutritionRate ends early or finds no
    // data, they stay on the page and go into the copy and the summary print as well.
    PanelP = line(kLabelP, QStringLiteral("0.0%"));
    PanelF = line(kLabelF, QStringLiteral("0.0%"));
    PanelC = line(kLabelC, QStringLiteral("0.0%"));
    PanelKoku = line(kLabelKoku, QStringLiteral("0%"));
    heading(QStringLiteral("栄養素摂取比"));
    PanelDoutan = line(kLabelDoutan, QStringLiteral("0.0%"));
    PanelShibou = line(kLabelShibou, QStringLiteral("0 : 0 : 0"));
    PanelN63 = line(kLabelN63, QStringLiteral("0 : 0 : 0"));
    // After two headings and seven lines `row` is 9, the first free row; it takes the spare height
    // and keeps the lines together at the top.
    grid->setRowStretch(row, 1);
    layout->addLayout(grid);
    return page;
}

// ---------------------------------------------------------------------------------------------
// Show

void TSVCalc::ShowIntake()
{
    // The order matters from here on. The gauges and the energy balance read IBPrint's records,
    // and the summary print takes over panel texts, so it comes after everything that sets them.
    IBPrint = std::make_unique<TIBIntakePrint>(GunPrint.get(), Flags, IBValues, FPData.get());
    CreateIBGraphs();
    SetIBGraphs();
    // Goals are shown only for this file type and only when goal values exist. Otherwise ISPrint
    // stays as it was, and a null ISPrint hides the goal tab below, together with its print
    // button.
    if (ISValues && Ftype == TSVFileType::ftPsnlCallender) {
        ISPrint = std::make_unique<TISIntakePrint>(GunPrint.get(), Flags, ISValues, FPData.get());
        SetISGrid();
        SetISValues();
    }
    JuPages->setTabVisible(JuPages->indexOf(ISPage), ISPrint != nullptr);
    CreatePFCAnalize();
    SetNutritionRate();
    ASPrint = std::make_unique<TAssessmentPrint>(GunPrint.get(), Flags, IBValues, FPData.get());
    // Texts are handed over, not numbers, so the print shows the ratios exactly as the page does.
    // They are copied once: a panel changed later does not reach the print.
    ASPrint->KokuEne = PanelKoku->text();
    ASPrint->DouTan = PanelDoutan->text();
    ASPrint->SMP = PanelShibou->text();
    ASPrint->N63 = PanelN63->text();
}

// Makes one gauge for each intake record, even for those without standards, which are only hidden.
// That keeps the index in IBObj equal to the index in IBIRec, by which SetIBGraphs pairs them.
// Gauges are appended and earlier ones are not removed.
void TSVCalc::CreateIBGraphs()
{
    auto* layout = static_cast<QVBoxLayout*>(IBPanel->layout());
    for (const TIBIntakeRec& rec : IBPrint->IBIRec) {
        auto* gauge = new TIBGraph(IBPanel);
        gauge->setFixedHeight(kGaugeHeight);
        gauge->SetValName(rec.IBP->Name);
        gauge->SetValTanni(rec.IBP->PTanni);
        gauge->SetValFormat(rec.IBP->Format);
        gauge->SetIntakeFormat(IntakeFormat(*rec.IBP));
        gauge->SetULValType(GoalType(*rec.IBP));
        // The size before push_back is the index this gauge is about to get: 0 for the first one.
        gauge->setProperty("Tag", int(IBObj.size()));
        gauge->setHidden(!HasStandards(rec));
        layout->addWidget(gauge);
        IBObj.push_back(gauge);
    }
    // Added after the last gauge to take the spare height, so a short list stays at the top
    // directly below the header.
    layout->addStretch(1);
}

// Fills in values only; names, units and formats were set by CreateIBGraphs, which has to run
// first.
void TSVCalc::SetIBGraphs()
{
    if (FPData) {
        lblName->setText(QStringLiteral("氏名：") + FPData->FileName);
        lblAge->setText(FPData->prtAge);
        lblSex->setText(FPData->prtSex);
        lblTall->setText(FPData->prtTall);
        lblWeight->setText(FPData->prtWeight);
        lblBMI->setText(FPData->prtBMI);
        lblActivity->setText(FPData->prtActivity);
        lblPreg->setText(FPData->prtPreg);
    }
    // Asked for without a person as well, since FPData may be null here. An empty note hides its
    // label.
    const QString note = PercentNote(FPData.get(), QStringLiteral("一日あたりの"), QStringLiteral("％の食事摂取基準"));
    LblIBpercent->setText(note);
    LblIBpercent->setVisible(!note.isEmpty());
    // Pairs gauges and records by index; the double bound ends the loop at the shorter of the two
    // lists.
    for (size_t i = 0; i < IBObj.size() && i < IBPrint->IBIRec.size(); ++i) {
        const TIBIntakeRec& rec = IBPrint->IBIRec[i];
        TIBGraph* gauge = IBObj[i];
        gauge->SetIntake(rec.Intake);
        gauge->SetEAR(rec.EAR);
        gauge->SetRDA(rec.RDA);
        gauge->SetAI(rec.AI);
        gauge->SetGUL(rec.GUL);
        gauge->SetDG(rec.DG);
        gauge->SetUL(rec.UL);
    }
}

// Nothing of its own: the provided-meal window fills its goals here.
void TSVCalc::SetISValues() {}

// Writes one grid row and one graph item for each record that has a visible nutrient and a goal
// above 0; the others are skipped, so row numbers do not match record numbers.
void TSVCalc::SetISGrid()
{
    for (const TISIntakeRec& rec : ISPrint->ISIRec) {
        if (!rec.IBP || !rec.IBP->Visible || rec.ISVal <= 0)
            continue;
        // Takes the last row if its name cell is still empty and otherwise appends one. The first
        // record finds two rows and fills row 1; the second finds row 1 filled and raises the
        // count to 3 to write row 2. A row therefore counts as used only through its name.
        int row = ISGrid->RowCount() - 1;
        if (!ISGrid->Cells(0, row).isEmpty())
            ISGrid->SetRowCount(++row + 1);
        const IBNutritionProperty& prop = *rec.IBP;
        // The intake has a format of its own, the goal and the upper limit share the nutrient's
        // format, and the attainment always shows two decimals.
        const QStringList texts{prop.Name, FormatFloat(IntakeFormat(prop), rec.Intake), FormatFloat(prop.Format, rec.ISVal),
                                FormatFloat(QStringLiteral("0.00"), rec.Parcent), FormatFloat(prop.Format, rec.ULVal)};
        for (int c = 0; c < texts.size(); ++c)
            ISGrid->SetCells(c, row, texts[c]);
        ISGraph->AddItem(prop.Name, rec.Parcent, true);
    }
    // Row 1 without a name means that no record passed the filter above. Then the graph and the
    // print button are hidden and the grid keeps its one empty row.
    const bool rows = !ISGrid->Cells(0, 1).isEmpty();
    if (rows)
        ISGraph->Redraw();
    ISGraph->setVisible(rows);
    BtnISPrint->setVisible(rows);
}

// Reads IBPrint's records, so that object must exist. The panels show the shares alone; the graph
// also gets the recommended value of each.
void TSVCalc::CreatePFCAnalize()
{
    // The shares of the intake tab's energy balance, as its gauges and the prints show them.
    PFCValue = PFCFromIntakes(IBPrint->IBIRec);
    PanelP->setText(Share(PFCValue.ProRate, QStringLiteral(" %")));
    PanelF->setText(Share(PFCValue.LipRate, QStringLiteral(" %")));
    PanelC->setText(Share(PFCValue.CarRate, QStringLiteral(" %")));
    PFCGraph1->SetP(PFCValue.ProRate, PFCValue.ProRecom);
    PFCGraph1->SetF(PFCValue.LipRate, PFCValue.LipRecom);
    PFCGraph1->SetC(PFCValue.CarRate, PFCValue.CarRecom);
    PFCGraph1->Redraw();
}

// Sets the cereal, animal protein and fatty acid panels in that order. Each failed read is logged
// and ends the method, so the panels after it keep their first texts.
void TSVCalc::SetNutritionRate()
{
    // Checked before anything else, so without an open connection the cereal share is not set
    // either, although it is worked out from data in memory.
    db::Connection* con = ReadConnection();
    if (!con || !con->IsOpen()) {
        SVLog(QStringLiteral("TCalc.SetNutritionRate-DBConnectionErr!!"));
        return;
    }
    // Energy of the cereals (major group 1) against all energy.
    double cereal = 0;
    for (int i = 0; i < GunPrint->RecCount; ++i) {
        const GunDataRec& rec = GunPrint->GunData[size_t(i)];
        // Entry 0 of the nutrient values is the energy, as it is in SumRec below. Records without
        // nutrient values add nothing.
        if (rec.Dai_CD == 1 && !rec.Nutrition.empty())
            cereal += rec.Nutrition[0];
    }
    const double energy = GunPrint->SumRec.size() > 1 ? GunPrint->SumRec[0] : 0;
    // A total of 0 or less shows "0%" and avoids the division. Otherwise 600 of 1900 gives
    // 31.57..., shown as "31.6%".
    PanelKoku->setText(energy <= 0 ? QStringLiteral("0%") : Share(cereal / energy * 100, QStringLiteral("%")));

    std::optional<double> animal;
    // Two outcomes besides a value: false means that the read failed, while true with an empty
    // `animal` means that there is nothing to show, and the method goes on.
    if (!ReadAnimalProteinRate(*con, animal)) {
        SVLog(QStringLiteral("TCalc.SetNutritionRate-ProRateOpenErr!!"));
        return;
    }
    if (animal)
        PanelDoutan->setText(Share(*animal, QStringLiteral("%")));

    std::optional<TFattyAcids> acids;
    if (!ReadFattyAcids(*con, acids)) {
        SVLog(QStringLiteral("TCalc.SetNutritionRate-SMP63OpenErr!!"));
        return;
    }
    // A successful read without data; both fatty acid panels keep their first texts.
    if (!acids)
        return;
    // Each amount is rounded by itself before the ratio is reduced: 12.2, 16.1 and 12.3 g become
    // 12, 16 and 12, shown as "3:4:3".
    PanelShibou->setText(RatioText({WholeGrams(acids->Sat), WholeGrams(acids->Mon), WholeGrams(acids->Pol)}));
    PanelN63->setText(RatioText({WholeGrams(acids->Pn6), WholeGrams(acids->Pn3)}));
}

// ---------------------------------------------------------------------------------------------
// Copy

QString TSVCalc::CopyISGrid() const
{
    return GridCopyText(*ISGrid);
}

// One line for each gauge that is not hidden, built from the label texts of the gauges, so the
// numbers are copied as displayed. The labels have to stay in the order of the captions in the
// first line.
QString TSVCalc::CopyIBList() const
{
    QString text;
    for (const char* caption : {"栄養素", "摂取量", "推定平均必要量", "推奨量", "目安量", "目標量", "耐容上限量"})
        text += QString::fromUtf8(caption) + QLatin1Char('\t');
    text += QStringLiteral("\r\n");
    for (const TIBGraph* gauge : IBObj) {
        // isHidden() and not !isVisible(): a gauge on a tab that is not in front is not visible
        // either, but only those hidden by CreateIBGraphs are to be left out.
        if (gauge->isHidden())
            continue;
        // Name and unit share the first column; no tab stands between them.
        text += gauge->ValName() + gauge->ValTanni() + QLatin1Char('\t');
        for (const QLabel* label : {gauge->IntakeLbl, gauge->EARlbl, gauge->RDAlbl, gauge->AIlbl, gauge->DGlbl})
            text += label->text() + QLatin1Char('\t');
        text += gauge->ULlbl->text() + QStringLiteral("\r\n");
    }
    return text;
}

// Copies the panel texts as they stand, including first texts that were never replaced.
QString TSVCalc::CopyRates() const
{
    QString text;
    // The labels are held by reference to the constants of this file, so the copy uses the same
    // captions as BuildRatePage. The order here is the order of the copied lines.
    const std::pair<const QString&, const QLabel*> lines[] = {{kLabelP, PanelP},         {kLabelF, PanelF},
                                                              {kLabelC, PanelC},         {kLabelKoku, PanelKoku},
                                                              {kLabelDoutan, PanelDoutan}, {kLabelShibou, PanelShibou},
                                                              {kLabelN63, PanelN63}};
    for (const auto& [label, panel] : lines)
        text += label + QLatin1Char('\t') + panel->text() + QStringLiteral("\r\n");
    return text;
}
