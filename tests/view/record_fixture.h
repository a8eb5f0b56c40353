#pragma once
// A record session over a real SQLite file for the view tests: the record's clock (a morning in
// December 2026, moved by a test that needs other days), what the session tells, and the store
// itself for reading back what was kept.

#include <QTest>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "view/record_session.h"

namespace zorvel::test {

class RecordTestClock final : public record::RecordClock {
public:
    std::int64_t now() const override { return at.load(); }
    std::atomic<std::int64_t> at{1797465600};
};

class Told final : public Notifier {
public:
    void tell(const std::string&, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Opens the record at `path` for `form` and waits until it is ready.
struct Session {
    RecordTestClock clock;
    Told told;
    SqliteRecordStore* file = nullptr;
    std::unique_ptr<view::RecordSession> session;

    Session(Form1& form, const std::string& path) {
        auto store = std::make_unique<SqliteRecordStore>(path, clock);
        file = store.get();
        SqliteRecordStore* opened = file;
        session = std::make_unique<view::RecordSession>(
            form, clock, std::move(store), [opened] { return opened->open(); }, &told);
        session->open();
        QTRY_VERIFY(session->isReady());
    }
};

}  // namespace zorvel::test
