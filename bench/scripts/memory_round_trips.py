#!/usr/bin/env python3
# Memory over scene round trips: drives `glowtown --automation` through N hub -> bath -> hub trips (a
# screenshot in each scene, so every texture is realized as in a window) and prints the resident memory
# after each trip and the peak.
#   bench/scripts/memory_round_trips.py BINARY WxH N      (prefix `taskset -c 0,1` for two cores)
import json, subprocess, sys, tempfile, os
binary, screen, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ)
d = tempfile.mkdtemp(prefix="glowtown-mem-")
p = subprocess.Popen([binary, "--automation", "--data-dir", d, "--screen", screen], stdin=subprocess.PIPE,
                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
def cmd(c):
    p.stdin.write(json.dumps(c) + "\n"); p.stdin.flush()
    r = json.loads(p.stdout.readline())
    return r
def rss():
    st = open(f"/proc/{p.pid}/status").read()
    g = lambda k: int([l for l in st.splitlines() if l.startswith(k)][0].split()[1]) // 1024
    return g("VmRSS:"), g("VmHWM:")
cmd({"cmd": "step", "frames": 5})
cmd({"cmd": "tap_object", "name": "StartButton"})
cmd({"cmd": "wait", "seconds": 1.5})
out = []
for i in range(n):
    r = cmd({"cmd": "tap_object", "name": "BathBuilding"})
    r = cmd({"cmd": "wait_scene", "scene": 2, "timeout": 20})
    cmd({"cmd": "wait", "seconds": 1.5})
    cmd({"cmd": "screenshot", "path": d + "/s.png"})
    r = cmd({"cmd": "tap_object", "name": "backButton"})
    r = cmd({"cmd": "wait_scene", "scene": 0, "timeout": 20})
    if not r.get("ok"): print("fail", r); break
    cmd({"cmd": "wait", "seconds": 1.5})
    cmd({"cmd": "screenshot", "path": d + "/s.png"})
    out.append(rss())
cmd({"cmd": "quit"})
p.wait()
subprocess.run(["rm", "-rf", d])
print(screen, "rss after each trip (MB):", [o[0] for o in out], "peak:", out[-1][1])
