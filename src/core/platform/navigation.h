#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The four navigation arrows of the archive windows. Given the number shown
// (empty for a new record) and the records in the archive, the record to
// load, if any. The count is asked for only when the command needs it.
enum class Navigation { First, Previous, Next, Last };
struct NavigationStep {
    std::optional<qint64> load; // the record to load
    bool emptyArchive = false;  // tell the user the archive holds no record
};
NavigationStep Navigate(Navigation command, const QString& position, const std::function<qint64()>& count);
