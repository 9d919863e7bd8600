#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The previous version's backup, split into volume files, as the user drops them one by one:
// each volume's header is checked, its data appended to the work file "Temp.VBK" of the
// database folder, and once the last volume is in, the joined stream is split into the previous
// version's two database files "SVZmst.mdb" and "SVdata.mdb".
//
// A volume starts with a header read as text up to its first zero byte: the set code (bytes 0
// to 13, the same in every volume of one backup), the mark "S-Orvix" somewhere in the header,
// the volume number (bytes 28 to 30, three digits, "001" first), the division code (byte 31,
// "D" on the last volume) and, in the first volume only, the size of the first database image
// (bytes 32 to 40, nine digits). The first volume's header is 41 bytes long, every other one's
// 32. The joined data holds the first image, one separator byte and the second image.
//
// Both images are Access database files made of whole pages (2 KiB for Jet 3, 4 KiB for Jet 4):
// the first volume's declared size must be whole pages of its image, and the joined data must
// end on a page of the second image. A volume cut short, or a division code on a volume that is
// not the last, leaves the joined data off that boundary, so the join is refused before the
// images are written rather than handed to the import cut.
//
// A volume counts (FileCode, FileNo, FileSize and DivCode change) only once its data was
// appended whole; a failed copy leaves the work file as it was, so the same volume can be
// dropped again.
class TBackupVolumes {
public:
    enum class THeaderCheck {
        Accepted,    // the volume expected next; AppendBackupVolume takes it
        Unreadable,  // no header, no mark, or a number or size that is not a decimal number
        OtherSet,    // a volume of another backup than the volumes taken so far
        WrongNumber, // not the volume expected next (ExpectedNo())
        Damaged,     // no data behind the header, or a first image that is no Access file of
                     // whole pages of the size the header declares
    };
    enum class TSplit {
        Done,       // both images written
        Incomplete, // the joined data does not end on a page of the second image (or is shorter
                    // than the first): a volume is cut, or more volumes follow; nothing written
        Failed,     // an image is no Access file, or a file cannot be read or written
    };

    // Over the database folder `dbDir` (with its trailing separator). `keepAlive` runs after
    // every block copied (the window processes its pending messages there).
    explicit TBackupVolumes(QString dbDir, std::function<void()> keepAlive = {});

    // Checks the header of the volume at `path` and keeps it for AppendBackupVolume.
    THeaderCheck CheckBackupHeader(const QString& path);
    // Appends the data of the volume whose header was accepted last; false when it cannot be
    // copied whole (nothing changes then).
    bool AppendBackupVolume(const QString& path);
    // Writes the two database images from the work file; anything but Done leaves neither file.
    TSplit SplitBackupWork();

    QString FileCode() const { return FFileCode; }
    int FileNo() const { return FFileNo; }
    qint64 FileSize() const { return FFileSize; }
    QString DivCode() const { return FDivCode; }
    // The number of the volume expected next.
    int ExpectedNo() const { return FFileNo + 1; }
    // True once the volume marked last was appended.
    bool Complete() const { return FDivCode == QLatin1String("D"); }

    QString WorkFile() const;
    QString ZmstFile() const;
    QString DataFile() const;

private:
    struct THeader {
        QByteArray SetCode;
        int Number = 0;
        QString DivCode;
        qint64 Size = 0;
        qint64 Length = 0; // bytes of the header before the volume's data
    };

    bool AppendData(const QString& path, const THeader& header);
    // The checks and copies of SplitBackupWork, which removes what a failure left.
    TSplit WriteImages();
    // Copies `length` bytes in blocks of 1024 (all that is left when `length` is negative);
    // the bytes copied, or -1 when reading or writing fails.
    qint64 CopyBlocks(QIODevice& from, QIODevice& to, qint64 length) const;

    QString FDBDir;
    std::function<void()> FKeepAlive;
    std::optional<THeader> FPending;
    QString FFileCode;
    int FFileNo = 0;
    qint64 FFileSize = 0;
    QString FDivCode;
};
