#!/usr/bin/env python3
"""Memory and answer time of the link server under hostile clients.

Starts the desktop program (offscreen, in a private runtime folder), lets N clients send
`request DataExchange` in a loop without reading, and reports the program's resident
memory before, at its peak and after, and how long a fresh client waits for `connected`
while the others flood.

    bench/link_flood.py build/app/delvaris [--clients 15] [--seconds 8] [--readers 0]
"""
import argparse
import os
import socket
import subprocess
import tempfile
import time


def rss_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--clients", type=int, default=15, help="clients that never read")
    ap.add_argument("--readers", type=int, default=0, help="clients that flood and read")
    ap.add_argument("--seconds", type=float, default=8)
    a = ap.parse_args()

    root = tempfile.mkdtemp()
    run = os.path.join(root, "run")
    os.mkdir(run, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=run, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
               QT_QPA_PLATFORM="offscreen")
    path = os.path.join(run, "delvaris", "Delvarislnk")
    prog = subprocess.Popen([a.program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(path):
                break
            time.sleep(0.05)
        time.sleep(0.5)
        before = rss_kib(prog.pid)
        line = b"request DataExchange\n" * 2000
        flooders = []
        for i in range(a.clients + a.readers):
            s = socket.socket(socket.AF_UNIX)
            s.connect(path)
            s.setblocking(False)
            s.send(b"connect Delvarislnk\n")
            flooders.append((s, i >= a.clients))
        peak = before
        waits = []
        end = time.time() + a.seconds
        next_probe = time.time() + 0.5
        while time.time() < end:
            for s, reads in flooders:
                try:
                    s.send(line)
                except (BlockingIOError, BrokenPipeError, ConnectionResetError, OSError):
                    pass
                if reads:
                    try:
                        while s.recv(65536):
                            pass
                    except (BlockingIOError, OSError):
                        pass
            peak = max(peak, rss_kib(prog.pid))
            if time.time() >= next_probe:
                next_probe = time.time() + 0.5
                t0 = time.time()
                p = socket.socket(socket.AF_UNIX)
                p.settimeout(10)
                p.connect(path)
                p.sendall(b"connect Delvarislnk\n")
                p.recv(100)
                waits.append(time.time() - t0)
                p.close()
        for s, _ in flooders:
            s.close()
        time.sleep(1.5)
        after = rss_kib(prog.pid)
        print(f"clients not reading: {a.clients}, flooding and reading: {a.readers}")
        print(f"RSS before {before / 1024:.1f} MiB, peak {max(peak, rss_kib(prog.pid, 'VmHWM')) / 1024:.1f} MiB, "
              f"after {after / 1024:.1f} MiB")
        if waits:
            print(f"fresh client waited for 'connected': median {sorted(waits)[len(waits) // 2] * 1000:.0f} ms, "
                  f"max {max(waits) * 1000:.0f} ms over {len(waits)} tries")
    finally:
        prog.kill()
        prog.wait()


if __name__ == "__main__":
    main()
