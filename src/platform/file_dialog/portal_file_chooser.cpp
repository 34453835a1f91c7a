// The portal's request protocol: OpenFile returns a request object at once; the answer comes
// later as that object's Response signal. The signal is subscribed to before the call so that
// a fast answer cannot be missed.
#include "platform/file_dialog/portal_file_chooser.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file_dialog/file_uri.h"
#include "platform/file_dialog/model_file_filters.h"

namespace {

constexpr const char* portal_service = "org.freedesktop.portal.Desktop";
constexpr const char* portal_object = "/org/freedesktop/portal/desktop";
constexpr const char* chooser_interface = "org.freedesktop.portal.FileChooser";
constexpr const char* request_interface = "org.freedesktop.portal.Request";
// The platform's default title of an open-file dialog.
constexpr const char* dialog_title = "Open";

// Owns a private bus connection for the length of one dialog.
class Connection {
public:
    explicit Connection(DBusConnection* c) : c_(c) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (c_ != nullptr) {
            dbus_connection_close(c_);
            dbus_connection_unref(c_);
        }
    }
    DBusConnection* get() const { return c_; }

private:
    DBusConnection* c_;
};

// Owns a message reference.
class MessageRef {
public:
    explicit MessageRef(DBusMessage* m) : m_(m) {}
    MessageRef(const MessageRef&) = delete;
    MessageRef& operator=(const MessageRef&) = delete;
    ~MessageRef() {
        if (m_ != nullptr) {
            dbus_message_unref(m_);
        }
    }
    DBusMessage* get() const { return m_; }

private:
    DBusMessage* m_;
};

// Owns the error record of one call.
struct BusError {
    BusError() { dbus_error_init(&e); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    ~BusError() { dbus_error_free(&e); }
    std::string text() const {
        return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : "");
    }
    DBusError e;
};

DialogResult unavailable(const std::string& why) {
    return {DialogResult::Status::unavailable, "", "desktop portal: " + why};
}

void append_string(DBusMessageIter* it, const std::string& s) {
    const char* c = s.c_str();
    dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &c);
}

// (sa(us)): a filter's name and its glob patterns (kind 0), one entry each.
void append_filter(DBusMessageIter* it, const FileFilter& f) {
    DBusMessageIter filter, patterns;
    dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &filter);
    append_string(&filter, std::string(f.name));
    dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
    std::string_view rest = f.patterns;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        DBusMessageIter pattern;
        dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
        const dbus_uint32_t glob = 0;
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &glob);
        append_string(&pattern, std::string(rest.substr(0, space)));
        dbus_message_iter_close_container(&patterns, &pattern);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    dbus_message_iter_close_container(&filter, &patterns);
    dbus_message_iter_close_container(it, &filter);
}

// Opens the {sv} entry for key with a variant of the given signature; the caller fills the
// variant and closes both with close_option.
struct Option {
    DBusMessageIter entry, value;
};

void open_option(DBusMessageIter* options, Option* o, const char* key, const char* signature) {
    dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &o->entry);
    dbus_message_iter_append_basic(&o->entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&o->entry, DBUS_TYPE_VARIANT, signature, &o->value);
}

void close_option(DBusMessageIter* options, Option* o) {
    dbus_message_iter_close_container(&o->entry, &o->value);
    dbus_message_iter_close_container(options, &o->entry);
}

void append_open_file_arguments(DBusMessage* call, const std::string& token) {
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    append_string(&args, "");  // no parent window
    append_string(&args, dialog_title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);

    Option o;
    open_option(&options, &o, "handle_token", "s");
    append_string(&o.value, token);
    close_option(&options, &o);

    open_option(&options, &o, "filters", "a(sa(us))");
    DBusMessageIter list;
    dbus_message_iter_open_container(&o.value, DBUS_TYPE_ARRAY, "(sa(us))", &list);
    for (const FileFilter& f : model_file_filters) {
        append_filter(&list, f);
    }
    dbus_message_iter_close_container(&o.value, &list);
    close_option(&options, &o);

    open_option(&options, &o, "current_filter", "(sa(us))");
    append_filter(&o.value, model_file_filters[0]);
    close_option(&options, &o);

    dbus_message_iter_close_container(&args, &options);
}

// The first entry of "uris" in the Response's results, if any.
std::optional<std::string> first_uri(DBusMessageIter* results) {
    if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) {
        return std::nullopt;
    }
    DBusMessageIter entries;
    dbus_message_iter_recurse(results, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, value, uris;
        dbus_message_iter_recurse(&entries, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) {
            continue;
        }
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY) {
            return std::nullopt;
        }
        dbus_message_iter_recurse(&value, &uris);
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) {
            return std::nullopt;
        }
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        return std::string(uri);
    }
    return std::nullopt;
}

DialogResult read_response(DBusMessage* signal) {
    DBusMessageIter args;
    if (!dbus_message_iter_init(signal, &args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32) {
        return unavailable("malformed Response signal");
    }
    dbus_uint32_t response = 0;
    dbus_message_iter_get_basic(&args, &response);
    if (response == 1) {
        return {DialogResult::Status::cancelled, "", ""};
    }
    if (response != 0) {
        return unavailable("the dialog ended with response " + std::to_string(response));
    }
    dbus_message_iter_next(&args);
    const std::optional<std::string> uri = first_uri(&args);
    if (!uri) {
        return unavailable("the answer names no file");
    }
    const std::optional<std::string> path = path_from_file_uri(*uri);
    if (!path) {
        return unavailable("the chosen item is not a local file: " + *uri);
    }
    return {DialogResult::Status::chosen, *path, ""};
}

// A message header field that may be missing.
bool is_text(const char* field, const std::string& text) {
    return field != nullptr && text == field;
}

// Waits for the Response signal of the request object sent by the portal's own connection;
// other messages are dropped. Any client on the bus can emit a signal with the request's path,
// so only the sender's unique name tells the portal's answer from a forged one.
DialogResult wait_for_response(DBusConnection* c, const std::string& request,
                               const std::string& portal) {
    for (;;) {
        MessageRef m(dbus_connection_pop_message(c));
        if (m.get() == nullptr) {
            if (!dbus_connection_read_write(c, -1)) {
                return unavailable("the session bus went away before the answer");
            }
            continue;
        }
        if (dbus_message_is_signal(m.get(), request_interface, "Response") &&
            is_text(dbus_message_get_path(m.get()), request) &&
            is_text(dbus_message_get_sender(m.get()), portal)) {
            return read_response(m.get());
        }
        if (dbus_message_is_signal(m.get(), DBUS_INTERFACE_LOCAL, "Disconnected")) {
            return unavailable("the session bus went away before the answer");
        }
    }
}

// The session bus named by the environment as it is now (the library's own lookup keeps the
// first address it saw for the rest of the process), or the library's default lookup.
DBusConnection* open_session_bus(DBusError* error) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr) {
        return dbus_bus_get_private(DBUS_BUS_SESSION, error);
    }
    DBusConnection* c = dbus_connection_open_private(address, error);
    if (c != nullptr && !dbus_bus_register(c, error)) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return nullptr;
    }
    return c;
}

}  // namespace

DialogResult choose_with_portal() {
    BusError error;
    Connection bus(open_session_bus(&error.e));
    if (bus.get() == nullptr) {
        return unavailable("no session bus (" + error.text() + ")");
    }
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    dbus_bus_add_match(bus.get(),
                       "type='signal',interface='org.freedesktop.portal.Request',"
                       "member='Response'",
                       &error.e);
    if (dbus_error_is_set(&error.e)) {
        return unavailable("cannot watch for the answer (" + error.text() + ")");
    }

    const std::string token = "quoravel" + std::to_string(getpid());
    MessageRef call(
        dbus_message_new_method_call(portal_service, portal_object, chooser_interface, "OpenFile"));
    if (call.get() == nullptr) {
        return unavailable("out of memory");
    }
    append_open_file_arguments(call.get(), token);
    MessageRef reply(dbus_connection_send_with_reply_and_block(
        bus.get(), call.get(), DBUS_TIMEOUT_USE_DEFAULT, &error.e));
    if (reply.get() == nullptr) {
        return unavailable("no file chooser (" + error.text() + ")");
    }
    const char* request = nullptr;
    if (!dbus_message_get_args(reply.get(), &error.e, DBUS_TYPE_OBJECT_PATH, &request,
                               DBUS_TYPE_INVALID)) {
        return unavailable("unexpected answer to OpenFile (" + error.text() + ")");
    }
    // The reply comes from the unique name that owns the portal's well-known name.
    const char* portal = dbus_message_get_sender(reply.get());
    if (portal == nullptr) {
        return unavailable("the answer to OpenFile names no sender");
    }
    return wait_for_response(bus.get(), request, portal);
}
