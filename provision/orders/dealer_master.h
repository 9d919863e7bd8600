#pragma once

// The dealer master (Dealers), shared by every order document. The order editor changes it at
// once, without waiting for the document's save.

#include <QList>
#include <QString>

// One dealer as its row holds it.
struct TDealerRow {
    int Code = 0;
    QString name;
    QString t_name;
    QString yuubin;
    QString add1;
    QString add2;
    QString tel;
    QString fax;
    bool stop = false;
};

// The mark of a dealer whose trade is stopped, after its name in the lists.
inline const QString kDealerStopped = QStringLiteral("[取引停止]");

// The caption of a dealer in the dealer list: its name (a blank for none), marked when stopped.
QString DealerCaption(const TDealerRow& dealer);

namespace dealers {

// Every dealer, by name. False when they cannot be read (logged).
bool LoadAll(QList<TDealerRow>& rows);
// The dealer with that code; false when it cannot be read or does not exist (logged).
bool LoadOne(int code, TDealerRow& row);
// Appends a dealer that trades, under the code after the highest one (1 for the first), which
// `row` receives; reading the code and appending are one transaction. False, with nothing
// written, when that fails (logged).
bool Add(TDealerRow& row);
// Writes the seven values of the dealer `row.Code`; its stop mark stays. False when that fails.
bool Update(const TDealerRow& row);
// Stops or resumes the trade of a dealer. False when that fails (logged).
bool SetStopped(int code, bool stopped);

} // namespace dealers
