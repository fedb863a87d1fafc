/*
 * Stores the destination fields in order, with format, NULLIF and flag entries in separate lists
 * keyed by field name. It reaches the writer through a binding that subclasses install.
 */
#include "options/UDestOptions.h"

namespace {

// The prefix "name=" is matched case-insensitively, and the first match wins. A field with no
// entry gives an empty string.
QString ValueOf(const QStringList &pairs, const QString &name) {
    const QString prefix = name + QLatin1Char('=');
    for (const QString &pair : pairs) {
        if (pair.startsWith(prefix, Qt::CaseInsensitive))
            return pair.mid(prefix.size());
    }
    return QString();
}

} // namespace

TDestOptions::TDestOptions() = default;

TDestOptions::~TDestOptions() = default;

bool TDestOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TDestOptions>(other);
    return FDestFields == o.FDestFields && FFormats == o.FFormats && FNullIfs == o.FNullIfs;
}

bool TDestOptions::NeedConvert() const {
    return true;
}

QString TDestOptions::DisplayName() const {
    return QString();
}

QString TDestOptions::ItemName() const {
    return QString();
}

TDataWriter *TDestOptions::DataWriter() {
    // This is null until a subclass has called SetBinding.
    return FBinding ? FBinding->Writer() : nullptr;
}

void TDestOptions::PrepareConvert() {
    // Refresh runs first so that ConfigWriter hands the writer settings derived from the live
    // databases.
    Refresh();
    ConfigWriter();
}

void TDestOptions::ClearDestFields() {
    FDestFields.clear();
    FFormats.clear();
    FNullIfs.clear();
    FFlaggedFields.clear();
}

// Empty formats and NULLIF values add no pair, so these lists can be shorter than DestFields and
// are searched by name rather than by position.
void TDestOptions::AddDestField(const TDestItemInfo &info) {
    FDestFields.append(info.FieldName);
    if (!info.Format.isEmpty())
        FFormats.append(info.FieldName + QLatin1Char('=') + info.Format);
    if (!info.NullIf.isEmpty())
        FNullIfs.append(info.FieldName + QLatin1Char('=') + info.NullIf);
    if (info.Flag)
        FFlaggedFields.append(info.FieldName);
}

QString TDestOptions::DestFieldName(int index) const {
    // An index out of range gives an empty name through QStringList::value.
    return FDestFields.value(index);
}

QString TDestOptions::DestFieldFormat(int index) const {
    return ValueOf(FFormats, DestFieldName(index));
}

QString TDestOptions::DestFieldNullIf(int index) const {
    return ValueOf(FNullIfs, DestFieldName(index));
}

bool TDestOptions::DestFieldFlag(int index) const {
    return index >= 0 && index < FDestFields.size() &&
           FFlaggedFields.contains(FDestFields.at(index), Qt::CaseInsensitive);
}
