#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

// One session file made from a sound one: its bytes, the extension it is saved
// under (with the dot) and the damage done to it, for the report of a finding.
struct TMutatedSessionFile {
    QByteArray Bytes;
    QString Extension;
    QStringList Mutations;
};

// A sound session file the mutations start from.
struct TSessionFileSample {
    QString Name;
    QString Extension;
    QByteArray Bytes;
};

// Makes damaged session files as a careless editor, another program or a
// broken copy would: cut short, bytes of garbage, keys and sections doubled or
// dropped, values huge, empty, out of range or of the wrong kind, convert types
// mixed up, other encodings (UTF-16, Latin-1, a UTF-8 byte-order mark) and line
// ends (CR only, LF, mixed).
//
// Input n of a run of run s depends only on s and n, so that one input of a
// long run can be made again alone.
class TSessionFileMutator {
public:
    explicit TSessionFileMutator(QList<TSessionFileSample> samples);

    TMutatedSessionFile Make(std::uint64_t runKey, std::uint64_t index) const;

    const QList<TSessionFileSample> &Samples() const { return FSamples; }

private:
    using TRandom = std::mt19937_64;
    using TLines = QList<QByteArray>;

    // Structure: the file as lines, without their ends.
    void MutateLines(TLines &lines, TRandom &random, QStringList &done) const;
    // Raw bytes, after the lines are joined again.
    void MutateBytes(QByteArray &bytes, TRandom &random, QStringList &done) const;
    // The whole file: line ends and encoding.
    void Reencode(QByteArray &bytes, TRandom &random, QStringList &done) const;
    QString PickExtension(const TSessionFileSample &sample, TRandom &random, QStringList &done) const;

    static QByteArray InterestingValue(TRandom &random);
    static QByteArray HugeValue(TRandom &random);
    static QByteArray GarbageBytes(TRandom &random);

    QList<TSessionFileSample> FSamples;
};
