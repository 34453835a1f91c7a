// The desktop portal path of the file dialog, against a fake portal on a private bus.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "fake_dialog_fixture.h"
#include "platform/file_dialog/model_file_dialog.h"
#include "platform/file_dialog/model_file_filters.h"
#include "platform/file_dialog/run_program.h"

namespace {

// What the fake portal saw of the OpenFile call.
struct OpenFileCall {
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // name, pattern
    std::string current_filter;
};

// Gives an empty string when the element is of another type, and leaves the iterator where it is,
// so the caller steps on.
std::string read_string(DBusMessageIter* it) {
    const char* s = "";
    if (dbus_message_iter_get_arg_type(it) == DBUS_TYPE_STRING) {
        dbus_message_iter_get_basic(it, &s);
    }
    // The pointer leads into the message, so the copy made here is what outlives the message's
    // release.
    return s;
}

// (sa(us)): the filter's name and its glob patterns, joined by spaces.
std::pair<std::string, std::string> read_filter(DBusMessageIter* it) {
    DBusMessageIter filter, patterns;
    dbus_message_iter_recurse(it, &filter);
    const std::string name = read_string(&filter);
    dbus_message_iter_next(&filter);
    dbus_message_iter_recurse(&filter, &patterns);
    std::string globs;
    // The argument type turns invalid at the end of the array, which ends the loop; an empty array
    // gives no globs.
    for (; dbus_message_iter_get_arg_type(&patterns) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&patterns)) {
        DBusMessageIter pattern;
        dbus_message_iter_recurse(&patterns, &pattern);
        EXPECT_EQ(dbus_message_iter_get_arg_type(&pattern), DBUS_TYPE_UINT32);
        // Starts at a value that the check below rejects, so only a 0 really read from the message
        // passes. 0 is the portal's tag for a glob pattern.
        dbus_uint32_t kind = 1;
        dbus_message_iter_get_basic(&pattern, &kind);
        EXPECT_EQ(kind, 0u);
        dbus_message_iter_next(&pattern);
        // The patterns "*.3ds" and "*.3DS" become "*.3ds *.3DS", with no space in front of the
        // first.
        globs += (globs.empty() ? "" : " ") + read_string(&pattern);
    }
    return {name, globs};
}

// Reads OpenFile's options and returns the handle_token.
std::string read_options(DBusMessageIter* options, OpenFileCall* call) {
    std::string token;
    DBusMessageIter entries;
    dbus_message_iter_recurse(options, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&entries, &entry);
        const std::string key = read_string(&entry);
        dbus_message_iter_next(&entry);
        // Each option's value is wrapped in a variant, which has to be entered before the value
        // can be read.
        dbus_message_iter_recurse(&entry, &value);
        if (key == "handle_token") {
            token = read_string(&value);
        } else if (key == "filters") {
            DBusMessageIter list;
            // This variant holds an array of filters, so it takes one more step inwards than
            // current_filter, whose variant holds a single filter directly.
            dbus_message_iter_recurse(&value, &list);
            for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT;
                 dbus_message_iter_next(&list)) {
                call->filters.push_back(read_filter(&list));
            }
        } else if (key == "current_filter") {
            call->current_filter = read_filter(&value).first;
        }
    }
    return token;
}

// Sends the Response signal from the given request path: a code and a dictionary of results. An
// empty uri leaves the dictionary empty but still present. The bus stamps the signal with the
// unique name of connection c, so the same path and contents sent over another connection differ
// in their sender.
void send_response(DBusConnection* c, const std::string& request, dbus_uint32_t response,
                   const std::string& uri) {
    DBusMessage* signal =
        dbus_message_new_signal(request.c_str(), "org.freedesktop.portal.Request", "Response");
    DBusMessageIter args, results, entry, value, uris;
    dbus_message_iter_init_append(signal, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &response);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
    if (!uri.empty()) {
        const char* key = "uris";
        const char* u = uri.c_str();
        // The containers nest as entry, variant, array, and each must be closed before the one
        // around it. Basic values are passed by address, which is why key and u are variables.
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &value);
        dbus_message_iter_open_container(&value, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &u);
        dbus_message_iter_close_container(&value, &uris);
        dbus_message_iter_close_container(&entry, &value);
        dbus_message_iter_close_container(&results, &entry);
    }
    dbus_message_iter_close_container(&args, &results);
    dbus_connection_send(c, signal, nullptr);
    // No main loop serves this connection, so without the flush the signal could stay in the
    // outgoing queue.
    dbus_connection_flush(c);
    dbus_message_unref(signal);
}

// Another client of the bus that answers in the portal's place with a file of its own.
struct Forger {
    // Borrowed: the test that opened the connection closes it once the dialog has returned.
    DBusConnection* connection;
    std::string uri;
};

// Answers one OpenFile call: the request object's path, then its Response signal. A forger's
// Response reaches the caller first: the bus has routed it once the forger's own call to the
// bus is answered.
void answer_open_file(DBusConnection* c, dbus_uint32_t response, const std::string& uri,
                      OpenFileCall* seen, std::optional<Forger> forger) {
    for (;;) {
        DBusMessage* m = dbus_connection_pop_message(c);
        if (m == nullptr) {
            // The queue is empty, so this blocks until something arrives. It returns false once
            // the connection is lost, and the thread then ends without an answer.
            if (!dbus_connection_read_write(c, -1)) return;
            continue;
        }
        // Other traffic, such as the bus's own signals to this connection, is dropped. Every
        // popped message is owned here and must be released on each way out.
        if (!dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "OpenFile")) {
            dbus_message_unref(m);
            continue;
        }
        DBusMessageIter args;
        dbus_message_iter_init(m, &args);
        dbus_message_iter_next(&args);  // parent window
        seen->title = read_string(&args);
        dbus_message_iter_next(&args);
        const std::string token = read_options(&args, seen);
        // The request path is made from the caller's unique name and its token: ":1.42" with token
        // "t" gives ".../request/1_42/t". The caller can work out the same path by itself and
        // listen there before the reply arrives.
        std::string sender = dbus_message_get_sender(m) + 1;  // without the leading ':'
        for (char& ch : sender) {
            if (ch == '.') ch = '_';
        }
        const std::string request = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        if (forger) {
            // The forged signal has the same path and a success code, so its sender is all that
            // tells it from the real one.
            send_response(forger->connection, request, 0, forger->uri);
            DBusError error;
            dbus_error_init(&error);
            dbus_free(dbus_bus_get_id(forger->connection, &error));
            dbus_error_free(&error);
        }
        DBusMessage* reply = dbus_message_new_method_return(m);
        const char* path = request.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
        // The reply is queued before the Response, and one connection's messages keep their order.
        // The flush in send_response pushes out both.
        dbus_connection_send(c, reply, nullptr);
        dbus_message_unref(reply);
        dbus_message_unref(m);
        send_response(c, request, response, uri);
        // One call is served per run, so each opening of the dialog needs a new thread.
        return;
    }
}

// Runs the dialog against a private bus on which the test itself owns the portal's name. portal_
// is set up on the test's thread and then served by the answering thread. That thread also fills
// seen_, which may be read only after open_with_answer has joined it.
class PortalDialog : public FakeDialogs {
protected:
    void SetUp() override {
        FakeDialogs::SetUp();
        // A bus of its own with no service folders, so no real portal can be started on it.
        const auto config = root() / "bus.conf";
        std::ofstream(config) << "<busconfig><type>session</type>"
                                 "<listen>unix:dir=" << root().string() << "</listen>"
                                 "<policy context=\"default\"><allow send_destination=\"*\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>";
        // The original PATH is needed only to find dbus-daemon. Once it has run, PATH is narrowed
        // to the fixture's bin folder, so programs outside it are not found by name.
        setenv("PATH", original_path().value_or("/usr/bin:/bin").c_str(), 1);
        // With --fork the command returns while the daemon lives on. It prints its address and
        // then its process id, the order in which they are read below.
        const ProgramRun bus = run_program({"dbus-daemon", "--config-file=" + config.string(),
                                            "--fork", "--print-address=1", "--print-pid=1"});
        setenv("PATH", (root() / "bin").c_str(), 1);
        if (!bus.started || bus.exit_status != 0) {
            GTEST_SKIP() << "dbus-daemon is not available: " << bus.error;
        }
        std::istringstream lines(bus.output);
        lines >> address_ >> bus_pid_;
        // This has to be set before the dialog is opened, because it leads a client that asks for
        // the session bus to this one.
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);

        DBusError error;
        dbus_error_init(&error);
        // A private connection may be closed in TearDown, which libdbus does not allow for a
        // shared one. Opened this way it is not yet known to the bus, so it must register before
        // it requests a name.
        portal_ = dbus_connection_open_private(address_.c_str(), &error);
        ASSERT_NE(portal_, nullptr) << error.message;
        ASSERT_TRUE(dbus_bus_register(portal_, &error)) << error.message;
        ASSERT_EQ(dbus_bus_request_name(portal_, "org.freedesktop.portal.Desktop",
                                        DBUS_NAME_FLAG_DO_NOT_QUEUE, &error),
                  DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    }

    void TearDown() override {
        // TearDown also runs when SetUp has skipped or failed, so the connection and the daemon
        // may each be absent.
        if (portal_ != nullptr) {
            dbus_connection_close(portal_);
            dbus_connection_unref(portal_);
        }
        // A process id of 0 would make kill signal this program's whole process group.
        if (bus_pid_ > 0) {
            kill(bus_pid_, SIGTERM);
            // The bus removes its socket as it ends; let it finish before the folder goes.
            for (int i = 0; i < 1000 && kill(bus_pid_, 0) == 0; ++i) {
                usleep(1000);
            }
        }
        FakeDialogs::TearDown();
    }

    // The dialog blocks this thread while a second one plays the portal. The join makes seen_
    // complete and readable without a lock, but it returns only after an OpenFile call or a lost
    // connection, so use this only where the dialog is expected to reach the portal.
    DialogResult open_with_answer(dbus_uint32_t response, const std::string& uri,
                                  std::optional<Forger> forger = std::nullopt) {
        std::thread portal(answer_open_file, portal_, response, uri, &seen_, forger);
        const DialogResult result = open_model_file_dialog();
        portal.join();
        return result;
    }

    // Filters are appended by each call and not cleared, so a test that compares them should open
    // the dialog once.
    OpenFileCall seen_;

    // A second connection to the bus, closed by the caller.
    DBusConnection* connect_another_client() const {
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* c = dbus_connection_open_private(address_.c_str(), &error);
        // A client must be registered before it can send. If that fails, the private connection is
        // closed and then released, and the caller gets null.
        if (c != nullptr && !dbus_bus_register(c, &error)) {
            dbus_connection_close(c);
            dbus_connection_unref(c);
            c = nullptr;
        }
        dbus_error_free(&error);
        return c;
    }

private:
    std::string address_;
    pid_t bus_pid_ = 0;
    DBusConnection* portal_ = nullptr;
};

TEST_F(PortalDialog, ChoiceIsTakenWithTheModelFilters) {
    fake("zenity", "exit 0");
    const auto folder = root() / "models";
    // The %20 must come back as a space in the path, and the dialog also makes the file's folder
    // the current one.
    const DialogResult result = open_with_answer(0, "file://" + folder.string() + "/my%20model.3ds");

    ASSERT_EQ(result.status, DialogResult::Status::chosen) << result.details;
    EXPECT_EQ(result.path, (folder / "my model.3ds").string());
    EXPECT_EQ(std::filesystem::current_path(), folder);
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"3ds objects (*.3ds)", "*.3ds *.3DS"},
        {"asc objects (*.asc)", "*.asc *.ASC"},
        {"All files (*.*)", "*"},
        {"All meshes", std::string(model_file_filters[3].patterns)},
    };
    EXPECT_EQ(seen_.filters, filters);
    EXPECT_EQ(seen_.current_filter, "3ds objects (*.3ds)");
    // The fake exists but was never run: an answer from the portal leaves no work for it.
    EXPECT_EQ(arguments_of("zenity"), std::nullopt);
}

TEST_F(PortalDialog, AnswerFromAnotherClientIsIgnored) {
    fake("zenity", "exit 0");
    DBusConnection* other = connect_another_client();
    ASSERT_NE(other, nullptr);
    const auto folder = root() / "models";

    // Both answers are well formed and the forged one arrives first, so the file name in the
    // result shows which was believed.
    const DialogResult result =
        open_with_answer(0, "file://" + folder.string() + "/real.3ds",
                         Forger{other, "file://" + folder.string() + "/forged.3ds"});

    dbus_connection_close(other);
    dbus_connection_unref(other);
    ASSERT_EQ(result.status, DialogResult::Status::chosen) << result.details;
    EXPECT_EQ(result.path, (folder / "real.3ds").string());
}

TEST_F(PortalDialog, CancelIsFinal) {
    // If zenity ran, it would offer a path, so a fallback after the cancel would be noticed.
    fake("zenity", "echo /x.3ds");
    const DialogResult result = open_with_answer(1, "");
    EXPECT_EQ(result.status, DialogResult::Status::cancelled);
    EXPECT_EQ(arguments_of("zenity"), std::nullopt);
}

TEST_F(PortalDialog, AFailedOrNonLocalAnswerFallsBackToZenity) {
    struct Case {
        dbus_uint32_t response;
        const char* uri;
    };
    // Response 2 is a failure and not the user's cancel, which is 1. The others report success
    // without a usable local file: a web address, a path with an encoded NUL, and no uri at all.
    const Case cases[] = {
        {2, ""}, {0, "https://example.org/x.3ds"}, {0, "file:///models/a%00b.3ds"}, {0, ""}};
    for (const Case& c : cases) {
        const auto model = root() / "models" / "z.3ds";
        // Clears the record of the round before, so the check at the end of the loop speaks for
        // this round alone.
        forget_runs("zenity");
        fake("zenity", "echo '" + model.string() + "'");
        const DialogResult result = open_with_answer(c.response, c.uri);
        EXPECT_EQ(result.status, DialogResult::Status::chosen) << c.response << " " << c.uri;
        EXPECT_EQ(result.path, model.string());
        EXPECT_TRUE(arguments_of("zenity").has_value());
    }
}

}  // namespace
