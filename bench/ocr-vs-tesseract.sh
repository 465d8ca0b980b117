#!/usr/bin/env bash
# Text recognition and redaction, side by side with the tesseract command
# line (default options, the language given) on generated screen-like
# pictures (user-interface fonts at 11 to 18 px, light and dark themes,
# English and Chinese, with their truth text):
#  - character accuracy per language, for quillet-cli ocr and tesseract;
#  - finding planted secrets with quillet-cli redact (recall per kind), the
#    ordinary words beside them, and an independent tesseract run on each
#    redacted picture, which must find none of the secrets;
#  - with bench_text given: the time from a 1200 x 300 region to its text.
#   bench/ocr-vs-tesseract.sh build/bin/quillet-cli build/bin/bench_text_samples [build/bin/bench_text]
# Needs: tesseract-ocr (the command line peer), python3.
set -euo pipefail
cli=$1 samples=$2 timing=${3:-}
command -v tesseract >/dev/null || { echo "needs the tesseract command: apt-get install -y tesseract-ocr" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$samples" "$tmp"

python3 - "$tmp" "$cli" <<'PY'
import collections, glob, os, re, subprocess, sys

folder, cli = sys.argv[1], sys.argv[2]

def run(args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout

def distance(a, b):
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i]
        for j, cb in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]

def normal(text, chinese):
    # Chinese: spaces carry nothing (the command line puts one between
    # every character); English: any run of white space is one space.
    return re.sub(r"\s+", "", text) if chinese else re.sub(r"\s+", " ", text).strip()

def accuracy(out, truth, chinese):
    o, t = normal(out, chinese), normal(truth, chinese)
    return max(0.0, 1 - distance(o, t) / len(t))

print("== character accuracy (mean over pictures; worst picture in brackets)")
scores = collections.defaultdict(list)
for png in sorted(glob.glob(os.path.join(folder, "e[n]-*.png")) + sorted(glob.glob(os.path.join(folder, "zh-*.png")))):
    name = os.path.basename(png)[:-4]
    chinese = name.startswith("zh")
    truth = open(png[:-4] + ".txt", encoding="utf-8").read()
    ours = run([cli, "ocr", png, "--lang", "zh" if chinese else "en"])
    peer = run(["tesseract", png, "stdout", "-l", "chi_sim" if chinese else "eng"])
    lang = "Chinese" if chinese else "English"
    scores[(lang, "quillet-cli")].append((accuracy(ours, truth, chinese), name))
    scores[(lang, "tesseract")].append((accuracy(peer, truth, chinese), name))
for (lang, tool), values in sorted(scores.items()):
    mean = sum(v for v, _ in values) / len(values)
    worst = min(values)
    print(f"{lang:8} {tool:12} {100 * mean:6.2f} %   ({100 * worst[0]:.2f} % {worst[1]})")

print("== planted secrets: quillet-cli redact, then tesseract on the result")
found_by_kind = collections.Counter()
planted_by_kind = collections.Counter()
left_readable = left_total = secrets_seen_after = 0
for png in sorted(glob.glob(os.path.join(folder, "secrets-*.png"))):
    chinese = "-zh-" in png
    planted = [line.split("\t", 1) for line in open(png[:-4] + ".secrets", encoding="utf-8").read().splitlines()]
    ordinary = open(png[:-4] + ".ordinary", encoding="utf-8").read().split()
    out = png[:-4] + ".redacted.png"
    lines = run([cli, "redact", png, out, "--lang", "en+zh" if chinese else "en"]).splitlines()
    reported = [line.split("\t") for line in lines]
    for kind, secret in planted:
        planted_by_kind[kind] += 1
        tail = secret[-2:]
        match = next((r for r in reported if r[0] == kind and r[-1].endswith(tail) and len(r[-1]) >= len(secret) - 3), None)
        if match:
            found_by_kind[kind] += 1
            reported.remove(match)
        else:
            print(f"  missed {kind} in {os.path.basename(png)}")
    after = run(["tesseract", out, "stdout", "-l", "chi_sim+eng" if chinese else "eng"])
    squeezed = re.sub(r"\s+", "", after).lower()
    digits_after = re.sub(r"\D", "", after)
    for kind, secret in planted:
        plain = re.sub(r"\s+", "", secret).lower()
        digits = re.sub(r"\D", "", secret)
        if plain in squeezed or (len(digits) >= 6 and digits in digits_after):
            secrets_seen_after += 1
            print(f"  still readable after redaction: {kind} in {os.path.basename(png)}")
    for word in ordinary:
        left_total += 1
        left_readable += word.lower() in squeezed
total_planted = sum(planted_by_kind.values())
for kind in sorted(planted_by_kind):
    print(f"  {kind:7} found {found_by_kind[kind]} of {planted_by_kind[kind]}")
print(f"recall {100 * sum(found_by_kind.values()) / total_planted:.1f} % of {total_planted} planted secrets;"
      f" secrets tesseract still reads after redaction: {secrets_seen_after};"
      f" ordinary words still readable: {left_readable} of {left_total}")
PY

if [ -n "$timing" ]; then
  echo "== 1200 x 300 region to text (recogniser loaded before)"
  "$timing" --benchmark_format=console
  echo "== the same region with the tesseract command line (includes loading its data)"
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 1 --runs 5 "tesseract $tmp/region-1200x300.png stdout -l eng"
  else
    /usr/bin/time -f "%e s" tesseract "$tmp/region-1200x300.png" stdout -l eng >/dev/null
  fi
fi
