/*
 * Copies tables of Jet 3 and Jet 4 Access files into a new SQLite file by running the mdbtools
 * programs. StageTables checks the requests, opens a work file and calls StageOne for each table;
 * there the output of mdb-export flows from RunTool through TableStager and CsvParser into one
 * INSERT per row, without the whole table being held in memory. Failures travel upwards as a
 * Status with a Japanese message, and the first one ends the run. The work file takes the target's
 * name only after all tables are committed, so a staging file under that name is complete.
 */
#include "platform/access_reader.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/work_files.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform::access {

namespace {

using db::Status;

// The date and time form asked of mdb-export, and what it writes for a date it cannot show.
constexpr char kDateFormat[] = "%Y-%m-%d %H:%M:%S";
// A quoted field with exactly this text is stored as NULL by TableStager::Row.
constexpr std::string_view kUnwritableDate = "1900-01-00 00:00:00";
// mdb-export keeps at most this many bytes of a value.
constexpr size_t kToolValueLimit = 200000 - 1;
// Progress is told at each multiple of this count, so the last rows of a table may go untold.
constexpr qint64 kRowsPerProgress = 1000;

QString FileLabel(const QString& file)
{
    return QFileInfo(file).fileName();
}

QProcessEnvironment ToolEnvironment()
{
    // Starts empty, so the tool gets these three variables and nothing of the program's own
    // environment. The fixed UTF-8 output is what Utf8Prefix and the CSV reader rely on.
    QProcessEnvironment env;
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
    env.insert(QStringLiteral("MDBICONV"), QStringLiteral("UTF-8"));
    return env;
}

using OutputSink = std::function<Status(const QByteArray& chunk)>;

// Runs one mdbtools program and hands its output to `sink` as it arrives. A sink that fails
// ends the run (the program is killed) with the sink's failure.
Status RunTool(const QString& name, const QStringList& arguments, const StageOptions& options, const OutputSink& sink)
{
    // A limit on silence, not on the whole run: a long export may go on as long as output keeps
    // coming.
    const int silenceMs = options.silenceMs;
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return Status::failure(QStringLiteral("プログラム「%1」が見つかりません。mdbtools をインストールしてください。").arg(name));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(ToolEnvironment());
    // Relative paths would be looked up from the root directory, so callers pass absolute ones.
    process.setWorkingDirectory(QDir::rootPath());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return Status::failure(QStringLiteral("プログラム「%1」を起動できませんでした。").arg(name));
    // Waits after the kill so that the process has ended before the QProcess object is destroyed.
    const auto stop = [&process](const Status& why) {
        process.kill();
        process.waitForFinished();
        return why;
    };

    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        const QByteArray chunk = process.readAllStandardOutput();
        if (!chunk.isEmpty()) {
            quiet.restart();
            if (Status s = sink(chunk); !s)
                return stop(s);
            // Reads again before looking at the state or the clock, so that waiting output is
            // taken first.
            continue;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        // The wait is the rest of the allowed silence, capped at one second: with 30000 allowed
        // and 29500 gone it is 500 ms. The loop then looks at the state again.
        const qint64 left = silenceMs - quiet.elapsed();
        if (left <= 0)
            return stop(Status::failure(QStringLiteral("プログラム「%1」が %2 秒間応答しなかったため中止しました。")
                                            .arg(name).arg(silenceMs / 1000.0)));
        process.waitForReadyRead(int(std::min<qint64>(left, 1000)));
    }
    process.waitForFinished();
    // Output can arrive between the empty read and the check that found the process ended; without
    // this read the end of a table could be lost.
    if (const QByteArray rest = process.readAllStandardOutput(); !rest.isEmpty()) {
        if (Status s = sink(rest); !s)
            return s;
    }
    // What the program said goes to the log only; the user is told in Japanese.
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed().left(500);
    // The tool's own words, at most 500 characters, go to the toolSaid callback, and the caller
    // gets the given message.
    const auto failed = [&](const QString& message) {
        if (options.toolSaid)
            options.toolSaid(name, errors);
        return Status::failure(message);
    };
    // Comes before the exit code, which means nothing after a crash.
    if (process.exitStatus() == QProcess::CrashExit)
        return failed(QStringLiteral("プログラム「%1」が異常終了しました。ファイルが壊れている可能性があります。").arg(name));
    if (process.exitCode() != 0)
        return failed(QStringLiteral("プログラム「%1」がエラーで終了しました（終了コード %2）。ファイルが壊れている可能性があります。")
                          .arg(name).arg(process.exitCode()));
    // A damaged file is often read with warnings and rows missing: a warning is a failure.
    if (!errors.isEmpty())
        return failed(QStringLiteral("プログラム「%1」が警告を出しました。ファイルが壊れている可能性があります。").arg(name));
    return Status::success();
}

// Runs a program and collects its whole output.
Status RunToolCollect(const QString& name, const QStringList& arguments, const StageOptions& options, QByteArray& output)
{
    output.clear();
    return RunTool(name, arguments, options, [&output](const QByteArray& chunk) {
        output += chunk;
        return Status::success();
    });
}

// The number of bytes from the start of `text` that form whole UTF-8 characters, or -1 when it
// holds a byte sequence that is not UTF-8.
qsizetype Utf8Prefix(std::string_view text)
{
    qsizetype i = 0;
    const qsizetype n = qsizetype(text.size());
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[size_t(i)]);
        int more;
        // The first byte tells how many continuation bytes follow. A continuation byte in first
        // place, 0xC0, 0xC1 and anything above 0xF4 cannot begin a character and give -1.
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return -1;
        // With "a" followed by the first two bytes of a three-byte character, i is 1, more is 2
        // and n is 3, so the result is 1. The bytes of the cut character are not examined.
        if (more > 0 && i + more >= n)
            return i; // cut inside the last character
        for (int k = 1; k <= more; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[size_t(i + k)]);
            if ((t & 0xC0) != 0x80)
                return -1;
        }
        i += 1 + more;
    }
    return i;
}

// A text of the tool's output as it is stored: whole and valid UTF-8, or cut by the tool at its
// limit, in which case a character cut in two is dropped. False when the text is not UTF-8.
bool StorableText(std::string_view& text)
{
    const qsizetype whole = Utf8Prefix(text);
    if (whole < 0)
        return false;
    if (whole < qsizetype(text.size())) {
        // A cut character is accepted only when the value has reached the tool's limit; in a
        // shorter value the tool cut nothing, so the bytes are wrong. A value of 199999 bytes made
        // of three-byte characters holds 66666 whole ones and is shortened to 199998.
        if (text.size() < kToolValueLimit)
            return false;
        text = text.substr(0, size_t(whole));
    }
    return true;
}

// ASCII letters in lower case, other characters unchanged.
QString AsciiLower(const QString& text)
{
    // SQLite, too, ignores case in names for ASCII letters only, so two names that become equal
    // here would clash there.
    QString lower = text;
    for (QChar& c : lower) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lower;
}

// mdb-export's CSV, read as it arrives: fields separated by ",", records ended by "\n", texts in
// double quotes with inner quotes doubled and line breaks kept. Whether a field was quoted is
// kept: it tells a text from a number.
class CsvParser {
public:
    // A position in the parser's buffer rather than a pointer, because the buffer may move while
    // the record grows. It holds until EndRecord clears the buffer, so a sink must use or copy the
    // bytes before it returns.
    struct Field {
        size_t begin = 0;
        size_t size = 0;
        bool quoted = false;
    };
    using RecordSink = std::function<Status(const std::string& buffer, const std::vector<Field>& fields)>;

    Status Feed(const char* data, qsizetype size, const RecordSink& sink)
    {
        // All state lives in members, so a chunk may end anywhere, even between two quotes or
        // inside a UTF-8 character. Bytes of multi-byte characters are 0x80 or above and cannot be
        // taken for a separator or a quote.
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            switch (state_) {
            case State::FieldStart:
                // The fields of a record lie one after another in the buffer, without separators
                // or outer quotes.
                begin_ = buffer_.size();
                if (c == '"') {
                    state_ = State::Quoted;
                } else if (c == ',') {
                    // An empty field is complete at once and the state stays: "a,,b" gives three
                    // fields, the second of size 0.
                    fields_.push_back({begin_, 0, false});
                } else if (c == '\n') {
                    // A line feed here closes an empty last field: "a," and a line feed make two
                    // fields. A blank line is a record of one empty field.
                    fields_.push_back({begin_, 0, false});
                    if (Status s = EndRecord(sink); !s)
                        return s;
                } else {
                    buffer_.push_back(c);
                    state_ = State::Unquoted;
                }
                break;
            case State::Unquoted:
                if (c == ',' || c == '\n') {
                    fields_.push_back({begin_, buffer_.size() - begin_, false});
                    state_ = State::FieldStart;
                    if (c == '\n') {
                        if (Status s = EndRecord(sink); !s)
                            return s;
                    }
                } else if (c == '"') {
                    // A quote may open a field but not appear inside an unquoted one.
                    return Malformed(QStringLiteral("引用符の位置が正しくありません"));
                } else {
                    buffer_.push_back(c);
                }
                break;
            case State::Quoted:
                if (c == '"')
                    state_ = State::QuoteInQuoted;
                else
                    buffer_.push_back(c);
                break;
            case State::QuoteInQuoted:
                // The byte after a quote decides: a second quote is a quote in the text, a
                // separator ends the field. The input "a""b", with its outer quotes, leaves a"b in
                // the buffer, size 3.
                if (c == '"') {
                    buffer_.push_back('"');
                    state_ = State::Quoted;
                } else if (c == ',' || c == '\n') {
                    fields_.push_back({begin_, buffer_.size() - begin_, true});
                    state_ = State::FieldStart;
                    if (c == '\n') {
                        if (Status s = EndRecord(sink); !s)
                            return s;
                    }
                } else {
                    return Malformed(QStringLiteral("引用符の後に区切りがありません"));
                }
                break;
            }
        }
        return Status::success();
    }

    // The output has ended: a record may not be left half-read.
    Status Finish()
    {
        // Right after a record's line feed the state is FieldStart and no field is kept. The state
        // alone is not enough: after "a," it is FieldStart as well, but one field is waiting.
        if (state_ != State::FieldStart || !fields_.empty())
            return Malformed(QStringLiteral("出力が途中で終わっています"));
        return Status::success();
    }

    Status Malformed(const QString& why) const
    {
        // records_ counts finished records, the heading included, so one more is the record being
        // read. This holds for calls from a sink too, since EndRecord counts after the sink
        // returns.
        return Status::failure(QStringLiteral("出力の %1 件目を読み取れません（%2）。").arg(records_ + 1).arg(why));
    }

private:
    // QuoteInQuoted means that a quote was read inside a quoted field and its meaning depends on
    // the next byte.
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    Status EndRecord(const RecordSink& sink)
    {
        // The sink must run before the clearing, as the fields refer to the buffer.
        Status s = sink(buffer_, fields_);
        buffer_.clear();
        fields_.clear();
        ++records_;
        return s;
    }

    State state_ = State::FieldStart;
    std::string buffer_;
    std::vector<Field> fields_;
    size_t begin_ = 0;
    qint64 records_ = 0;
};

// Turns one table's CSV into rows of its staging table: the first record names the columns,
// every other one is a row whose wanted fields are bound to one INSERT.
class TableStager {
public:
    // Keeps references to the connection, the request and the progress callback, which must
    // outlive it.
    TableStager(db::Connection& con, const StageRequest& request, int index, const StageProgress& progress)
        : con_(con), request_(request), index_(index), progress_(progress)
    {
    }

    Status Feed(const QByteArray& chunk)
    {
        return parser_.Feed(chunk.constData(), chunk.size(), [this](const std::string& buffer, const std::vector<CsvParser::Field>& fields) {
            // header_ stays empty until Header has accepted the first record, and so tells the
            // heading from the rows.
            return header_.empty() ? Header(buffer, fields) : Row(buffer, fields);
        });
    }

    Status Finish()
    {
        if (Status s = parser_.Finish(); !s)
            return s;
        // The tool may end normally without any output; that is a failure, not an empty table.
        if (header_.empty())
            return Status::failure(QStringLiteral("列の見出しがありません。"));
        return Status::success();
    }

    qint64 Rows() const { return rows_; }

private:
    Status Header(const std::string& buffer, const std::vector<CsvParser::Field>& fields)
    {
        QStringList names;
        for (const CsvParser::Field& f : fields) {
            std::string_view text(buffer.data() + f.begin, f.size);
            // A heading has to be valid to its last byte; unlike a value, it may not end in a cut
            // character.
            if (Utf8Prefix(text) != qsizetype(text.size()))
                return parser_.Malformed(QStringLiteral("列名が UTF-8 ではありません"));
            names << QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        QStringList staged;
        if (request_.columns.isEmpty()) {
            QSet<QString> seen;
            for (int i = 0; i < names.size(); ++i) {
                // Without a list of wanted columns, one whose name does not pass the check is left
                // out silently, and the rest are staged.
                if (!db::IsSafeIdentifier(names[i]))
                    continue;
                // Compared without regard to ASCII case, since SQLite would refuse a table with
                // both names.
                if (seen.contains(AsciiLower(names[i])))
                    return Status::failure(QStringLiteral("列名「%1」が重複しています。").arg(names[i]));
                seen.insert(AsciiLower(names[i]));
                picked_.push_back(i);
                staged << names[i];
            }
        } else {
            QStringList lower;
            for (const QString& n : names)
                lower << AsciiLower(n);
            for (const QString& wanted : request_.columns) {
                // Columns are found without regard to ASCII case but staged in the spelling and
                // order of the request: for the heading ID,Name,Price and the request price,id,
                // picked_ becomes 2,0.
                const qsizetype at = lower.indexOf(AsciiLower(wanted));
                if (at < 0)
                    return Status::failure(QStringLiteral("列「%1」がありません。").arg(wanted));
                picked_.push_back(int(at));
                staged << wanted;
            }
        }
        if (picked_.empty())
            return Status::failure(QStringLiteral("取り込める列がありません。"));
        // Holds all columns of the CSV, not just the picked ones: Row compares its size with the
        // number of fields and takes names for messages from it.
        header_.assign(names.begin(), names.end());

        QStringList quoted, marks;
        for (const QString& c : staged) {
            quoted << db::QuoteId(c);
            marks << QStringLiteral("?");
        }
        const QString table = db::QuoteId(request_.stagingTable);
        // The columns have no declared type, so SQLite keeps each value as it is bound: the text
        // "007" is not turned into the number 7.
        if (Status s = con_.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, quoted.join(QLatin1String(", ")))); !s)
            return Status::failure(QStringLiteral("作業用の表を作成できませんでした（%1）。").arg(s.message));
        // Prepared after the CREATE, because SQLite needs the table to compile the statement. It
        // has one parameter per picked column.
        if (Status s = insert_.Prepare(con_.handle(), QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1String(", ")))); !s)
            return s;
        return Status::success();
    }

    Status Row(const std::string& buffer, const std::vector<CsvParser::Field>& fields)
    {
        if (fields.size() != header_.size())
            return parser_.Malformed(QStringLiteral("値の数が列の数と合いません"));
        sqlite3_stmt* st = insert_.handle();
        for (size_t p = 0; p < picked_.size(); ++p) {
            const CsvParser::Field& f = fields[size_t(picked_[p])];
            // SQLite counts parameters from 1.
            const int at = int(p) + 1;
            std::string_view text(buffer.data() + f.begin, f.size);
            int rc;
            // An empty field becomes NULL whether it was quoted or not, so empty texts and missing
            // values cannot be told apart in the staging table.
            if (text.empty() || (f.quoted && text == kUnwritableDate)) {
                rc = sqlite3_bind_null(st, at);
            } else if (f.quoted) {
                if (!StorableText(text))
                    return parser_.Malformed(QStringLiteral("列「%1」の値が UTF-8 ではありません").arg(header_[size_t(picked_[p])]));
                // SQLITE_STATIC makes SQLite use the bytes in place. They lie in the parser's
                // buffer, which is cleared only after Row has returned, and the Step below has
                // read them by then.
                rc = sqlite3_bind_text(st, at, text.data(), int(text.size()), SQLITE_STATIC);
            } else {
                rc = BindNumber(st, at, text);
                // SQLite's result codes are not negative, so -1 can only mean text that is no
                // number.
                if (rc < 0)
                    return parser_.Malformed(QStringLiteral("列「%1」の値「%2」が数値ではありません")
                                                 .arg(header_[size_t(picked_[p])], QString::fromUtf8(text.data(), qsizetype(text.size())).left(40)));
            }
            if (rc != SQLITE_OK)
                return Status::failure(QString::fromUtf8(sqlite3_errmsg(con_.handle())), rc);
        }
        const int rc = insert_.Step();
        // Reset before the next row, since SQLite refuses to bind to a statement that has been
        // stepped and not reset.
        insert_.Reset();
        if (rc != SQLITE_DONE)
            return Status::failure(QString::fromUtf8(sqlite3_errmsg(con_.handle())), rc);
        if (++rows_ % kRowsPerProgress == 0 && progress_)
            progress_(index_, rows_);
        return Status::success();
    }

    // Binds an unquoted field: a whole number, or a finite real. -1 when it is neither.
    static int BindNumber(sqlite3_stmt* st, int at, std::string_view text)
    {
        const char* first = text.data();
        const char* last = first + text.size();
        qint64 whole = 0;
        // Tried as a whole number first, so that large integers keep all their digits. "12" is
        // bound as an integer; "12.5" stops at the point and is read as a real, as is a whole
        // number beyond 64 bits.
        auto [end, ec] = std::from_chars(first, last, whole);
        if (ec == std::errc() && end == last)
            return sqlite3_bind_int64(st, at, whole);
        double real = 0;
        auto [rend, rec] = std::from_chars(first, last, real);
        // from_chars also accepts "inf" and "nan", which isfinite turns away. "12abc" fails
        // because the reading stops before the end.
        if (rec == std::errc() && rend == last && std::isfinite(real))
            return sqlite3_bind_double(st, at, real);
        return -1;
    }

    db::Connection& con_;
    const StageRequest& request_;
    int index_;
    const StageProgress& progress_;
    CsvParser parser_;
    std::vector<QString> header_;
    // For each INSERT parameter in order, the index of its column in the CSV.
    std::vector<int> picked_;
    db::Statement insert_;
    qint64 rows_ = 0;
};

// The rows that a table's definition records (mdb-count).
Status StoredRowCount(const StageRequest& request, const StageOptions& options, qint64& count)
{
    QByteArray output;
    // "--" ends the options, so a table name that begins with "-" is not taken for one.
    if (Status s = RunToolCollect(QStringLiteral("mdb-count"), {QStringLiteral("--"), request.file, request.table}, options, output); !s)
        return s;
    bool ok = false;
    count = output.trimmed().toLongLong(&ok);
    // Output that is no plain number fails here instead of passing as a count of 0, which would
    // switch off the comparison of rows.
    if (!ok || count < 0)
        return Status::failure(QStringLiteral("行数を読み取れません。"));
    return Status::success();
}

Status StageOne(db::Connection& con, const StageRequest& request, int index, const StageProgress& progress, const StageOptions& options)
{
    qint64 stored = 0;
    // Taken before the export to have a figure to hold the staged rows against. Fewer rows than
    // this are a failure; more are accepted.
    if (Status s = StoredRowCount(request, options, stored); !s)
        return s;
    // Tells the caller that this table has begun, before any row is read.
    if (progress)
        progress(index, 0);
    TableStager stager(con, request, index, progress);
    // -D and -T give dates and date-times the same form; "-b strip" leaves binary data out of the
    // output.
    const QStringList arguments = {QStringLiteral("-D"), QLatin1String(kDateFormat), QStringLiteral("-T"), QLatin1String(kDateFormat),
                                   QStringLiteral("-b"), QStringLiteral("strip"), QStringLiteral("--"), request.file, request.table};
    if (Status s = RunTool(QStringLiteral("mdb-export"), arguments, options, [&stager](const QByteArray& chunk) { return stager.Feed(chunk); }); !s)
        return s;
    // Needed after a normal exit as well, as the output may stop inside a record or hold no
    // heading.
    if (Status s = stager.Finish(); !s)
        return s;
    // A damaged page can lose rows without a word from the tool.
    if (stored > 0 && stager.Rows() < stored)
        return Status::failure(QStringLiteral("読み込めた行は %1 行で、表に記録された %2 行より少なくなっています。ファイルが壊れている可能性があります。")
                                   .arg(stager.Rows()).arg(stored));
    return Status::success();
}

// A Jet 3 or Jet 4 file whose size is a whole number of its pages (mdbtools reads a page cut
// short as if it were whole).
Status CheckJetFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return Status::failure(QStringLiteral("ファイル「%1」が見つかりません。").arg(FileLabel(file)));
    const Kind kind = FileKind(file);
    // Told apart from other files so that the user learns that the format is too new, not that the
    // file is no database.
    if (kind == Kind::Ace)
        return Status::failure(QStringLiteral("「%1」は新しい形式（.accdb、Access 2007 以降）の Access ファイルのため、読み込めません。")
                                   .arg(FileLabel(file)));
    if (kind != Kind::Jet3 && kind != Kind::Jet4)
        return Status::failure(QStringLiteral("「%1」は Access のデータベースファイル（Jet 3 または Jet 4）ではありません。").arg(FileLabel(file)));
    // A file of 10240 bytes is five whole pages of Jet 3, but two and a half of Jet 4 and
    // therefore refused.
    const qint64 pageSize = kind == Kind::Jet3 ? 2048 : 4096;
    if (QFileInfo(file).size() % pageSize != 0)
        return Status::failure(QStringLiteral("「%1」は途中で切れています。").arg(FileLabel(file)));
    return Status::success();
}

// Every requested table is one that its file lists: a missing table is told by its name, not by
// the program that fails on it.
Status CheckTablesExist(const QList<StageRequest>& requests, const StageOptions& options)
{
    // Table names in lower case by file, so that mdb-tables runs once for a file from which
    // several tables are requested.
    QHash<QString, QSet<QString>> tables;
    for (const StageRequest& r : requests) {
        if (!tables.contains(r.file)) {
            QStringList names;
            if (Status s = ListTables(r.file, names, options); !s)
                return s;
            QSet<QString> lower;
            for (const QString& n : names)
                lower.insert(AsciiLower(n));
            tables.insert(r.file, lower);
        }
        if (!tables[r.file].contains(AsciiLower(r.table)))
            return Status::failure(QStringLiteral("「%1」に表「%2」がありません。").arg(FileLabel(r.file), r.table));
    }
    return Status::success();
}

Status CheckRequests(const QList<StageRequest>& requests, const StageOptions& options)
{
    // The checks that need no program come first for all requests; the tables are listed only when
    // names and files have passed.
    QSet<QString> names;
    QSet<QString> checked;
    for (const StageRequest& r : requests) {
        if (!db::IsSafeIdentifier(r.stagingTable))
            return Status::failure(QStringLiteral("作業用の表名「%1」は使用できません。").arg(r.stagingTable));
        if (names.contains(AsciiLower(r.stagingTable)))
            return Status::failure(QStringLiteral("作業用の表名「%1」が重複しています。").arg(r.stagingTable));
        names.insert(AsciiLower(r.stagingTable));
        // Skips just the file check, which is the last step of the loop; the names above are
        // checked for each request.
        if (checked.contains(r.file))
            continue;
        if (Status s = CheckJetFile(r.file); !s)
            return s;
        checked.insert(r.file);
    }
    return CheckTablesExist(requests, options);
}

// The staging file under its work name; removed unless it was renamed into place. The work
// name is the program's own, so the start removes what a kill left of it.
class TemporaryStagingFile {
public:
    explicit TemporaryStagingFile(const QString& target)
    {
        QTemporaryFile file(WorkFileTemplate(target));
        // The QTemporaryFile serves to create a file with an unused name. The file must outlive
        // it, so removal passes to this class; if opening fails, path_ stays empty and StageTables
        // reports it.
        file.setAutoRemove(false);
        if (file.open())
            path_ = file.fileName();
    }
    ~TemporaryStagingFile()
    {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    QString Path() const { return path_; }
    // Gives the file the target's name, replacing what had it.
    bool Commit(const QString& target)
    {
        // On POSIX systems rename replaces an existing target in one step. path_ is cleared only
        // on success, so after a failure the destructor still removes the work file.
        if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
            return false;
        path_.clear();
        return true;
    }

private:
    QString path_;
};

} // namespace

Kind FileKind(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Kind::Other;
    // 24 bytes cover everything that KindOfHead looks at; a shorter file just yields fewer.
    return KindOfHead(f.read(0x18));
}

Kind KindOfHead(const QByteArray& head)
{
    // The literal's closing zero byte is part of the comparison, 16 bytes in all.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Kind::Sqlite;
    // The size check also guards the access to byte 0x14 below.
    if (head.size() < 0x18 || head[0] != 0)
        return Kind::Other;
    // Both engine names are exactly 15 bytes long, so they can be compared as a whole.
    const QByteArray engine = head.mid(4, 15);
    if (engine == "Standard ACE DB")
        return Kind::Ace;
    if (engine != "Standard Jet DB")
        return Kind::Other;
    // For Jet files this byte tells the version; one other than 0 or 1 is not supported.
    switch (head[0x14]) {
    case 0: return Kind::Jet3;
    case 1: return Kind::Jet4;
    default: return Kind::Other;
    }
}

Status ListTables(const QString& file, QStringList& names, const StageOptions& options)
{
    names.clear();
    if (Status s = CheckJetFile(file); !s)
        return s;
    QByteArray output;
    // Made absolute because the tool runs in the root directory.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (Status s = RunToolCollect(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), QStringLiteral("--"), path}, options, output); !s)
        return Status::failure(QStringLiteral("「%1」の表の一覧を読み込めませんでした。%2").arg(FileLabel(file), s.message));
    // The output is checked as a whole before any name is taken from it, so a failure leaves the
    // list empty.
    if (Utf8Prefix(std::string_view(output.constData(), size_t(output.size()))) != output.size())
        return Status::failure(QStringLiteral("「%1」の表の一覧を読み込めませんでした。").arg(FileLabel(file)));
    for (const QByteArray& line : output.split('\n')) {
        // The line feed after the last name leaves an empty piece, which is no table.
        if (!line.isEmpty())
            names << QString::fromUtf8(line);
    }
    return Status::success();
}

Status StageTables(const QList<StageRequest>& requests, const QString& stagingPath, const StageProgress& progress,
                   const StageOptions& options)
{
    const QString target = QFileInfo(stagingPath).absoluteFilePath();
    // An older file goes with its journal: a journal that a kill left while the file was being
    // written would otherwise be rolled back into the new file.
    for (const QString& old : {target + QStringLiteral("-journal"), target}) {
        // Done before the requests are checked, so that a later failure cannot leave an older
        // staging file that looks like the new one.
        if (QFileInfo::exists(old) && !QFile::remove(old))
            return Status::failure(QStringLiteral("以前の作業用ファイル「%1」を削除できませんでした。").arg(FileLabel(old)));
    }
    if (Status s = CheckRequests(requests, options); !s)
        return s;

    // Declared outside the block below, so it is destroyed after the connection: on an early
    // return the database is closed before its file is removed.
    TemporaryStagingFile file(target);
    if (file.Path().isEmpty())
        return Status::failure(QStringLiteral("作業用ファイル「%1」を作成できませんでした。").arg(FileLabel(target)));
    {
        db::Connection con;
        // A file that only becomes the staging file once complete needs no journal.
        Status s = con.Open(file.Path(), db::OpenMode::ReadWrite);
        // Both settings must come before BeginTrans, as SQLite does not change them inside a
        // transaction. Each step runs only if the one before succeeded, so s holds the first
        // failure.
        if (s)
            s = con.Execute(QStringLiteral("PRAGMA journal_mode=OFF"));
        if (s)
            s = con.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
        // One transaction for all tables; otherwise each INSERT would be committed on its own,
        // which is much slower.
        if (s)
            s = con.BeginTrans();
        if (!s)
            return Status::failure(QStringLiteral("作業用ファイル「%1」を作成できませんでした（%2）。").arg(FileLabel(target), s.message), s.code);
        for (int i = 0; i < requests.size(); ++i) {
            StageRequest request = requests[i];
            // The copy takes the absolute path that the tools need. It lives until StageOne
            // returns, as the stager holds a reference to it.
            request.file = QFileInfo(request.file).absoluteFilePath();
            // One failing table ends the whole run; the work file is removed on return, with the
            // tables staged before it.
            if (Status t = StageOne(con, request, i, progress, options); !t) {
                con.RollbackTrans();
                return Status::failure(QStringLiteral("「%1」の表「%2」を読み込めませんでした。%3")
                                           .arg(FileLabel(request.file), request.table, t.message), t.code);
            }
        }
        if (Status c = con.CommitTrans(); !c)
            return Status::failure(QStringLiteral("作業用ファイル「%1」を作成できませんでした（%2）。").arg(FileLabel(target), c.message), c.code);
    }
    // The block above has closed the connection, so the file is complete and no longer in use when
    // it is renamed.
    if (!file.Commit(target))
        return Status::failure(QStringLiteral("作業用ファイル「%1」を作成できませんでした。").arg(FileLabel(target)));
    return Status::success();
}

} // namespace platform::access
