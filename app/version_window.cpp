/*
 * Builds the product information dialog from fixed texts and from contact details read out of the
 * machine settings. The constructor reads those details once through ProductSetting and turns two
 * of them into clickable labels with LinkLabel. The version text and the position are set at each
 * show instead, and the edition's subclass fills the edition label that the base leaves empty.
 */
#include "app/version_window.h"

#include "app/product_info.h"

#include "core/app_context.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString ProductSetting(const char* name)
{
    // Without a program context the folder of the executable stands in, so the dialog can still
    // look up its settings.
    const QString folder = Sorvane ? Sorvane->AppPath() : QCoreApplication::applicationDirPath();
    return platform::SettingsHive(platform::MachineHivePath(folder)).value(QLatin1String(name)).toString();
}

// A label whose text opens with the shell when clicked.
QLabel* LinkLabel(const QString& text, const QString& prefix, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // An empty setting gives an empty label rather than null, so the caller can add the result to
    // its layout unchecked.
    if (text.isEmpty())
        return label;
    // Escaping keeps characters such as & and quotes from breaking the markup. Both values go in
    // through one arg() call, so a "%1" inside the text is not replaced in turn. With the prefix
    // "mailto:" the target carries it, while the visible text does not.
    label->setText(QStringLiteral("<a href=\"%1%2\">%2</a>").arg(prefix, text.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& url) { platform::ShellOpen(QUrl(url)); });
    return label;
}

} // namespace

TfrmVersion::TfrmVersion(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("製品・サポート情報"));
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("Sorvane V3"), this);
    QFont big = product->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel(QStringLiteral("ソルヴェーン"), this));
    strVersion = new QLabel(this);
    layout->addWidget(strVersion);
    lblEdition = new QLabel(this);
    layout->addWidget(lblEdition);
    layout->addWidget(new QLabel(kMakerNotice, this));
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("ｳｪﾌﾞｻｲﾄ："), this));
    layout->addWidget(LinkLabel(ProductSetting("SupportWeb"), QString(), this));
    const QString tel = ProductSetting("SupportTel");
    const QString fax = ProductSetting("SupportFax");
    layout->addWidget(new QLabel(QStringLiteral("サポート・製品案内  TEL %1  FAX %2").arg(tel, fax), this));
    layout->addWidget(new QLabel(QStringLiteral("E-Mail："), this));
    layout->addWidget(LinkLabel(ProductSetting("SupportMail"), QStringLiteral("mailto:"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TfrmVersion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a program context only the caption is shown.
    strVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ：") + (Sorvane ? Sorvane->VersinString() : QString()));
    // Assumes the owner is a top-level window: its geometry() is then in screen coordinates, as
    // move() needs for a dialog.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

TfrmRKVVersion::TfrmRKVVersion(QWidget* owner) : TfrmVersion(owner)
{
    setObjectName(QStringLiteral("frmRKVVersion"));
    lblEdition->setText(QStringLiteral("Tavelio ８訂"));
}
