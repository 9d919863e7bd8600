// A window that shows every control of the controls library, for looking at them. With a file
// name as argument it saves a picture of the window there and ends.
#include "controls/date_edit.h"
#include "controls/dec_edit.h"
#include "controls/form_panel.h"
#include "controls/graphs.h"
#include "controls/grid_calendar.h"
#include "controls/holidays.h"
#include "controls/image_button.h"
#include "controls/input_name.h"
#include "controls/input_panel.h"
#include "controls/period.h"
#include "controls/resources.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/colors.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The layout makes the content a child of the box, and the box gets its own parent when the caller
// adds it to a layout.
QGroupBox* Box(const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

QWidget* Grid()
{
    auto* grid = new TStringGridEx;
    grid->SetColCount(6);
    grid->SetRowCount(12);
    // Rows 0 and 1 are headings, so the data written below starts at row 2.
    grid->SetFixedRows(2);
    grid->SetEditing(true);
    grid->SetRowMoving(true);
    grid->SetGridStyle(TGridStyle::gsStriped);
    grid->SetStripeColor(WinColor(16772057));
    grid->setColumnWidth(0, 20);
    grid->setColumnWidth(2, 150);
    // One caption for each of the six columns. The loop below counts to 6 by itself, so a change
    // of the column count must be made in both places and in SetColCount.
    const char16_t* captions[] = {u"", u"食品番号", u"材料名", u"正味量", u"準備量", u"単位"};
    for (int c = 0; c < 6; ++c)
        grid->GridColumns().Items(c)->SetCaption(QString::fromUtf16(captions[c]));
    grid->GridColumns().Items(1)->SetDataType(TInputDataType::dtInteger);
    // SetCells takes the column first and then the row, so the "(g)" lands in the second heading
    // row of columns 3 and 4.
    for (int c : {3, 4}) {
        grid->GridColumns().Items(c)->SetAlignment(Qt::AlignRight);
        grid->GridColumns().Items(c)->SetDisplayMask(QStringLiteral("0.00"));
        grid->SetCells(c, 1, QStringLiteral("(g)"));
    }
    const char16_t* names[] = {u"精白米", u"鶏卵", u"木綿豆腐", u"にんじん"};
    for (int r = 0; r < 4; ++r) {
        // The numbers step with r: the third line (r = 2) goes to row 4 with 3083, 85 and 87.
        grid->SetCells(1, r + 2, QString::number(1083 + r * 1000));
        grid->SetCells(2, r + 2, QString::fromUtf16(names[r]));
        grid->SetCells(3, r + 2, QString::number(60.5 + r * 12.25));
        grid->SetCells(4, r + 2, QString::number(61 + r * 13));
        grid->SetCells(5, r + 2, QStringLiteral("g"));
    }
    grid->SetCells(0, 2, QStringLiteral("*"));
    grid->setFixedSize(470, 190);
    return grid;
}

QWidget* Edits()
{
    // Made without a parent, like the other pages here. Box adopts it, and with it everything in
    // its layout.
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    auto* dec = new TDecEdit;
    dec->SetFormat(QStringLiteral("0.0"));
    // The value has one decimal more than the format, so the field shows how the control deals
    // with the extra digit.
    dec->SetValue(12.34);
    auto* text = new TTextEdit;
    text->setText(QStringLiteral("山田 花子"));
    layout->addWidget(new QLabel(QStringLiteral("TDecEdit")), 0, 0);
    layout->addWidget(dec, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("TTextEdit")), 1, 0);
    layout->addWidget(text, 1, 1);
    const TValType kinds[] = {TValType::Equal, TValType::Under, TValType::Over, TValType::below, TValType::Between};
    // Rows 0 and 1 of the layout are taken by the two edits above. The same counter also scales
    // the sample values, from 5 and 7 in row 2 to 15 and 21 in row 6.
    int row = 2;
    for (TValType kind : kinds) {
        auto* panel = new TInputPanel;
        panel->setFixedSize(160, 31);
        panel->SetValType(kind);
        panel->SetValFormat(QStringLiteral("0.0"));
        panel->SetValue(2.5 * row);
        // Set for each kind, although only a range such as Between has a use for two limits.
        panel->SetValue2(3.5 * row);
        layout->addWidget(new QLabel(QStringLiteral("TInputPanel")), row, 0);
        // The row moves on only here, after the label and both values have used it.
        layout->addWidget(panel, row++, 1);
    }
    return page;
}

QWidget* Dates()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* western = new TplDateEdit;
    western->SetGengo(false);
    western->SetDate(QDate(2024, 6, 16));
    auto* era = new TplDateEdit;
    // The first day of the Reiwa era, a date at which an era display has to change over. This edit
    // keeps its default for SetGengo, unlike the one above.
    era->SetDate(QDate(2019, 5, 1));
    auto* month = new TplDateEdit;
    month->SetGengo(false);
    month->SetEditStyle(TplDateEditStyle::desYearMonth);
    month->SetDate(QDate(2024, 8, 1));
    auto* time = new TplDateEdit;
    time->SetEditStyle(TplDateEditStyle::desYearMonthDayHM);
    time->SetEditAmpm(true);
    // The first day of the Heisei era, with a time after noon so that the am/pm part differs from
    // the 24-hour reading: 15:30 is 3:30 pm.
    time->SetDateTime(QDateTime(QDate(1989, 1, 8), QTime(15, 30)));
    for (QWidget* w : {western, era, month, time})
        layout->addWidget(w);
    return page;
}

QWidget* Calendar()
{
    auto* calendar = new TGridCalendar;
    calendar->SetCalendarDate(QDate(2024, 9, 10));
    // The day is tested first, so a cell without a day (0) never reaches QDate or the holiday
    // lookup.
    calendar->OnCheckHoliday = [](int y, int m, int d) { return d > 0 && !GetHolidayName(QDate(y, m, d)).isEmpty(); };
    // Year and month are ignored, so the 3rd, 4th and 18th are marked in whichever month is
    // displayed.
    calendar->OnCheckHaveData = [](int, int, int d) { return d == 3 || d == 4 || d == 18; };
    calendar->setFixedSize(225, 225);
    calendar->SetAutoResize(true);
    return calendar;
}

QWidget* Buttons()
{
    // Has to come before the icon below is loaded, since that is read from the resource path
    // :/controls/.
    InitControlsResources();
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    const QPixmap picture = QIcon(QStringLiteral(":/controls/dish.svg")).pixmap(48, 48);
    // Runs parallel to the captions below: button i takes entry i of both, so the two lists must
    // keep the same length as the loop.
    const TplButtonStyle styles[] = {TplButtonStyle::bsNormal, TplButtonStyle::bsFlat, TplButtonStyle::bsRoundRect,
                                     TplButtonStyle::bsFlatNoFrame};
    const char16_t* captions[] = {u"料理", u"献立", u"給食データ", u"発注"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new TplButton;
        button->setFixedSize(163, 81);
        button->SetButtonStyle(styles[i]);
        button->SetFlatFrameType(TplBtnFrameType::bffEtched);
        TplBtnImage image;
        image.Picture = picture;
        button->SetImage(image);
        button->SetCaptionA({QString::fromUtf16(captions[i]), TplBtnAlignment::taEven, 70, 10});
        // Only the second button has a second caption and only the last is disabled, so both
        // states can be compared with plain buttons.
        if (i == 1)
            button->SetCaptionB({QStringLiteral("の一覧"), TplBtnAlignment::taCenter, 60, 0});
        if (i == 3)
            button->setEnabled(false);
        // Fills two columns row by row: i = 3 lands in row 1, column 1.
        layout->addWidget(button, i / 2, i % 2);
    }
    return page;
}

QWidget* Graphs()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    struct Row {
        const char16_t* name;
        double intake, ear, rda, dg, gul;
        TValType type;
    };
    // The entries are filled by position: name, intake, ear, rda, dg, gul, type. A 0 stands for a
    // reference value that is not given, which TIBGraph shows as "-". The first name must keep its
    // half-width spelling, because TIBGraph::BarColor compares it to recognise energy.
    const Row rows[] = {
        {u"ｴﾈﾙｷﾞｰ", 1850, 0, 0, 2000, 0, TValType::Equal},
        {u"たんぱく質", 55, 40, 50, 0, 0, TValType::Equal},
        {u"食塩相当量", 8.2, 0, 0, 7.5, 0, TValType::Under},
        {u"脂肪エネルギー比", 27, 0, 0, 20, 30, TValType::Between},
    };
    int r = 0;
    for (const Row& row : rows) {
        auto* graph = new TIBGraph;
        graph->setFixedSize(760, 33);
        graph->SetValFormat(QStringLiteral("0.0"));
        graph->SetIntakeFormat(QStringLiteral("0.0"));
        graph->SetValName(QString::fromUtf16(row.name));
        graph->SetValTanni(QStringLiteral("g"));
        graph->SetULValType(row.type);
        graph->SetEAR(row.ear);
        graph->SetRDA(row.rda);
        graph->SetGUL(row.gul);
        graph->SetDG(row.dg);
        graph->SetIntake(row.intake);
        // Each gauge spans both columns, leaving the two charts to share the row below. After the
        // loop r is 4, the row they are put in.
        layout->addWidget(graph, r++, 0, 1, 2);
    }
    auto* radar = new TISGraph;
    radar->SetGraphSize(60);
    radar->SetGraphLineColor(Qt::blue);
    radar->SetMaxPercentColor(Qt::red);
    const std::pair<const char16_t*, double> items[] = {{u"エネルギー", 95}, {u"たんぱく質", 120}, {u"脂質", 80},
                                                         {u"カルシウム", 60}, {u"鉄", 110}, {u"食塩", 140}};
    for (const auto& [name, percent] : items)
        radar->AddItem(QString::fromUtf16(name), percent, true);
    radar->setFixedSize(300, 260);
    // AddItem only stores, so the picture has to be drawn once after the last item.
    radar->Redraw();
    auto* pfc = new TPFCGraph;
    pfc->SetGraphSize(95);
    pfc->SetGraphLineColor(Qt::blue);
    pfc->SetMaxPercentColor(Qt::red);
    pfc->setFixedSize(300, 260);
    pfc->SetP(16, 15);
    pfc->SetF(28, 25);
    pfc->SetC(56, 60);
    layout->addWidget(radar, r, 0);
    layout->addWidget(pfc, r, 1);
    return page;
}

// The button handlers keep a reference to flags, so the caller's object must outlive the page.
// Both period dialogs work on that same object.
QWidget* Dialogs(TCalcFlags& flags)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* period = new QPushButton(QStringLiteral("TPeriod 範囲設定…"));
    auto* paste = new QPushButton(QStringLiteral("TPeriod2 貼付範囲設定…"));
    auto* name = new QPushButton(QStringLiteral("TInputName ファイル名…"));
    // The dialog is a temporary: exec() blocks until it is closed, and it is destroyed at the end
    // of the statement. Passing page as the context ends the connection together with the page.
    QObject::connect(period, &QPushButton::clicked, page, [page, &flags] { TPeriod(page, flags, true).exec(); });
    QObject::connect(paste, &QPushButton::clicked, page, [page, &flags] { TPeriod2(page, flags).exec(); });
    QObject::connect(name, &QPushButton::clicked, page, [page] { TInputName(page, QStringLiteral("朝食")).exec(); });
    auto* formPanel = new TFormPanel;
    formPanel->setFrameStyle(QFrame::Box);
    formPanel->setFixedHeight(50);
    // Has no parent, so it is a window of its own until SetForm embeds it.
    auto* embedded = new QLabel(QStringLiteral("TFormPanel に埋め込まれたウィンドウ"));
    embedded->setAlignment(Qt::AlignCenter);
    embedded->setAutoFillBackground(true);
    formPanel->SetForm(embedded);
    // The casts are needed because the list mixes buttons with a panel, and a braced list must
    // have a single element type.
    for (QWidget* w : {static_cast<QWidget*>(period), static_cast<QWidget*>(paste), static_cast<QWidget*>(name),
                       static_cast<QWidget*>(formPanel)})
        layout->addWidget(w);
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the first widget is created.
    QApplication app(argc, argv);
    // Declared before the window, so it is destroyed after the window and the button handlers that
    // refer to it.
    TCalcFlags flags;
    flags.CStart = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    flags.CEnd = QDateTime(QDate(2024, 5, 7), QTime(0, 0));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Sorvane controls"));
    auto* layout = new QGridLayout(&window);
    layout->addWidget(Box(QStringLiteral("TStringGridEx"), Grid()), 0, 0);
    layout->addWidget(Box(QStringLiteral("TDecEdit / TTextEdit / TInputPanel"), Edits()), 0, 1);
    layout->addWidget(Box(QStringLiteral("TplDateEdit"), Dates()), 0, 2);
    layout->addWidget(Box(QStringLiteral("TGridCalendar (2024年9月)"), Calendar()), 1, 0);
    layout->addWidget(Box(QStringLiteral("TplButton"), Buttons()), 1, 1);
    layout->addWidget(Box(QStringLiteral("TPeriod / TPeriod2 / TInputName / TFormPanel"), Dialogs(flags)), 1, 2);
    layout->addWidget(Box(QStringLiteral("TIBGraph / TISGraph / TPFCGraph"), Graphs()), 2, 0, 1, 3);
    window.show();

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // The timer only fires inside app.exec(), which gives the window 300 ms to be laid out and
        // painted before it is grabbed. The file name is captured by value because this block has
        // ended by then.
        QTimer::singleShot(300, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
