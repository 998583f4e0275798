#pragma once
// A small HTTP server on 127.0.0.1 for the repository client's tests: it answers each path
// with a set reply (a status, a body, a body cut short, or a body that stalls) and counts the
// requests it gets. One connection at a time, closed after each answer. A Raw reply sends its
// body alone, as the whole answer, for servers that answer with damaged headers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace checkertest {

class LoopbackServer {
public:
    enum class Kind { Whole, Cut, Stall, Raw };
    struct Reply {
        int status = 200;
        std::string body;
        Kind kind = Kind::Whole;
        std::string headers; // extra header lines, each ending in "\r\n"
    };

    LoopbackServer()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        listen(m_fd, 8);
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_fd);
    }

    void Set(const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Count(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_counts.find(path);
        return it == m_counts.end() ? 0 : it->second;
    }
    int Total()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& [p, c] : m_counts)
            n += c;
        return n;
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int c = accept(m_fd, nullptr, nullptr);
            if (c < 0)
                continue;
            Serve(c);
            close(c);
        }
    }
    void Serve(int c)
    {
        std::string req;
        char buf[2048];
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                return;
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            req.append(buf, static_cast<size_t>(n));
        }
        const size_t sp1 = req.find(' ');
        const size_t sp2 = req.find(' ', sp1 + 1);
        const std::string path = req.substr(sp1 + 1, sp2 - sp1 - 1);
        Reply r;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_counts[path];
            auto it = m_replies.find(path);
            if (it == m_replies.end())
                r.status = 404;
            else
                r = it->second;
        }
        if (r.kind == Kind::Raw) {
            send(c, r.body.data(), r.body.size(), MSG_NOSIGNAL);
            return;
        }
        const size_t announced = r.kind == Kind::Whole ? r.body.size() : r.body.size() + 1000;
        std::string head = "HTTP/1.1 " + std::to_string(r.status) +
                           " X\r\nContent-Length: " + std::to_string(announced) +
                           "\r\nConnection: close\r\n" + r.headers + "\r\n";
        std::string all = head + r.body;
        send(c, all.data(), all.size(), MSG_NOSIGNAL);
        if (r.kind == Kind::Stall) {
            // Holds the connection open, sending nothing, until the client gives up.
            while (!m_stop) {
                pollfd p{c, POLLIN, 0};
                if (poll(&p, 1, 20) > 0 && recv(c, buf, sizeof buf, 0) <= 0)
                    break;
            }
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_counts;
};

} // namespace checkertest
