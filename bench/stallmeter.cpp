// How long a window of any X11 program does not answer: it is sent a _NET_WM_PING every 20 ms
// (as a window manager sends them to tell a frozen window), and each reply is timed. A toolkit
// answers a ping from its event loop, so the longest wait for a reply is the longest time that
// loop did not run.
//   nvk_stall_meter WINDOW-ID [--interval MS]
// Reads commands on stdin, one a line: "start" forgets what was measured, "stop" prints the longest
// wait since "start" in milliseconds (a ping still unanswered counts until now) and the number of
// pings sent; "quit" ends. The window's program must list _NET_WM_PING in its WM_PROTOCOLS, as Qt
// and GTK do.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s WINDOW-ID [--interval MS]\n", argv[0]);
        return 2;
    }
    const xcb_window_t window = xcb_window_t(strtoul(argv[1], nullptr, 0));
    int interval = 20;
    if (argc >= 4 && std::string(argv[2]) == "--interval")
        interval = atoi(argv[3]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "cannot connect to the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    // The reply comes to the root window, sent for structure notify and substructure redirect (Qt)
    // or substructure notify and redirect (as the EWMH asks): listening to both notify
    // masks hears either, and leaves redirect to a window manager.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::map<uint32_t, Clock::time_point> pending; // ping serial -> when it was sent
    uint32_t serial = 1;
    double longest = 0;
    long sent = 0;
    Clock::time_point nextPing = Clock::now();

    pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    std::string line;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= nextPing) {
            xcb_client_message_event_t event = {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols;
            event.data.data32[0] = ping;
            event.data.data32[1] = serial; // the timestamp field, echoed back: tells the replies apart
            event.data.data32[2] = window;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(connection);
            pending[serial++] = now;
            ++sent;
            nextPing = now + std::chrono::milliseconds(interval);
        }
        const int wait =
            std::max(0, int(std::chrono::duration_cast<std::chrono::milliseconds>(nextPing - Clock::now()).count()));
        if (poll(fds, 2, wait) < 0)
            continue;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == protocols && message->data.data32[0] == ping) {
                    const auto it = pending.find(message->data.data32[1]);
                    if (it != pending.end()) {
                        longest = std::max(longest, millisecondsBetween(it->second, Clock::now()));
                        pending.erase(it);
                    }
                }
            }
            free(event);
        }
        if (xcb_connection_has_error(connection)) {
            fprintf(stderr, "the X server went away\n");
            return 1;
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0)
                return 0;
            line.append(buffer, size_t(count));
            for (size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
                const std::string command = line.substr(0, end);
                if (command == "start") {
                    longest = 0;
                    sent = 0;
                    pending.clear();
                } else if (command == "stop") {
                    const Clock::time_point at = Clock::now();
                    double worst = longest;
                    for (const auto& [_, when] : pending)
                        worst = std::max(worst, millisecondsBetween(when, at));
                    printf("%.0f %ld\n", worst, sent);
                    fflush(stdout);
                } else if (command == "quit") {
                    return 0;
                }
            }
        }
    }
}
