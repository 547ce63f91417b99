/*
 * Gives typed access to the settings through the kSettingKeys table: a key picks its row, and the
 * row supplies the name, the default and the moments at which it is written. Start-up and close
 * both walk the table in row order, and the single reads and writes go through the same rows.
 */
#include "settings/SettingKeys.h"

namespace settings {
namespace {

// Checked while compiling because rowOf uses the key's value as an index: with two rows swapped,
// one setting would be read and written under the other's name.
constexpr bool rowsFollowTheKeys() {
    for (std::size_t k = 0; k < kSettingKeys.size(); ++k) {
        const SettingRow& row = kSettingKeys[k];
        if (row.key != static_cast<SettingKey>(k))
            return false;
        // A key start-up writes needs a value to write, given at run time where the row has none.
        if (row.startUp == StartUpWrite::WhenMissing && row.defaultValue == nullptr)
            return false;
    }
    return true;
}
static_assert(rowsFollowTheKeys(), "kSettingKeys has one row per SettingKey, in the order of SettingKey");

// WhenMissing leaves a key that is present but empty alone, while WhenEmpty fills it in.
bool needsDefault(const SettingsFile& settings, const SettingRow& row) {
    switch (row.startUp) {
    case StartUpWrite::Never:
        return false;
    case StartUpWrite::WhenMissing:
        return !settings.hasKey(QLatin1String(row.name));
    case StartUpWrite::WhenEmpty:
        return settings.readString(QLatin1String(row.name)).isEmpty();
    }
    return false;
}

} // namespace

const SettingRow& rowOf(SettingKey key) {
    return kSettingKeys[static_cast<std::size_t>(key)];
}

QString nameOf(SettingKey key) {
    return QLatin1String(rowOf(key).name);
}

QString readText(const SettingsFile& settings, SettingKey key) {
    const char* fallback = rowOf(key).defaultValue;
    return settings.readString(nameOf(key), fallback ? QString::fromUtf8(fallback) : QString());
}

// The caller's fallback wins over the row's default. Without one, a missing Splitter reads as 150,
// and a missing Height, whose row has no default, as 0.
int readNumber(const SettingsFile& settings, SettingKey key, std::optional<int> fallback) {
    int value = 0;
    if (!fallback && rowOf(key).defaultValue)
        parseInteger(QLatin1String(rowOf(key).defaultValue), value);
    return settings.readInteger(nameOf(key), fallback.value_or(value));
}

void write(SettingsFile& settings, SettingKey key, const QString& value) {
    settings.writeString(nameOf(key), value);
}

void write(SettingsFile& settings, SettingKey key, int value) {
    settings.writeInteger(nameOf(key), value);
}

// A row without a default gets an empty text; for StoreRoot and Language, the next start-up then
// fills that in.
void writeDefault(SettingsFile& settings, SettingKey key) {
    write(settings, key, QString::fromUtf8(rowOf(key).defaultValue ? rowOf(key).defaultValue : ""));
}

QList<SettingKey> writeStartUpDefaults(SettingsFile& settings,
                                       const std::function<QString(SettingKey)>& given) {
    QList<SettingKey> written;
    for (const SettingRow& row : kSettingKeys) {
        if (!needsDefault(settings, row))
            continue;
        // `given` is called only for a row that needs a value and has no default, so it must be
        // callable whenever StoreRoot or Language is empty.
        const QString value = row.defaultValue ? QString::fromUtf8(row.defaultValue) : given(row.key);
        settings.writeString(QLatin1String(row.firstSpelling ? row.firstSpelling : row.name), value);
        written << row.key;
    }
    return written;
}

// `valueOf` is asked only about rows marked for the close, and an empty optional skips the write,
// unlike a 0, which is stored.
void writeCloseValues(SettingsFile& settings, const std::function<std::optional<int>(SettingKey)>& valueOf) {
    for (const SettingRow& row : kSettingKeys) {
        if (!row.writtenAtClose)
            continue;
        if (const std::optional<int> value = valueOf(row.key))
            write(settings, row.key, *value);
    }
}

} // namespace settings
