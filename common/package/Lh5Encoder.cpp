#include "common/package/Lh5Encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <vector>

namespace nx {
namespace {

constexpr int kWindowBits = 13;
constexpr size_t kWindow = size_t{1} << kWindowBits;  // 8 KiB
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 256;
constexpr int kNC = 256 + kMaxMatch - kMinMatch + 1;  // literals and match lengths: 510
constexpr int kNP = kWindowBits + 1;                  // distance classes: 14
constexpr int kNT = 19;                               // code-length codes
constexpr int kTBits = 5, kCBits = 9, kPBits = 4;
constexpr int kMaxCodeBits = 16;
constexpr size_t kBlockCodes = 65535;
constexpr int kMaxChain = 128;

// Writes bits most significant first.
class BitWriter {
 public:
  void Put(int count, uint32_t value) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = static_cast<uint8_t>((acc_ << 1) | ((value >> i) & 1));
      if (++used_ == 8) {
        out_.push_back(static_cast<char>(acc_));
        acc_ = 0;
        used_ = 0;
      }
    }
  }
  std::string Finish() {
    if (used_ > 0) Put(8 - used_, 0);
    return std::move(out_);
  }

 private:
  std::string out_;
  uint8_t acc_ = 0;
  int used_ = 0;
};

// Huffman code lengths for freq, none longer than max_bits (frequencies are halved
// until the tree fits). Symbols with frequency 0 get length 0.
std::vector<int> CodeLengths(std::vector<uint32_t> freq, int max_bits) {
  const int n = static_cast<int>(freq.size());
  std::vector<int> lengths(n, 0);
  for (;;) {
    struct Node {
      uint64_t weight;
      int index;
    };
    auto heavier = [](const Node& a, const Node& b) {
      return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
    };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> heap(heavier);
    std::vector<int> parent(2 * n, -1);
    for (int i = 0; i < n; ++i)
      if (freq[i] > 0) heap.push({freq[i], i});
    if (heap.size() < 2) return lengths;  // single-symbol tables are sent specially
    int next = n;
    while (heap.size() > 1) {
      Node a = heap.top();
      heap.pop();
      Node b = heap.top();
      heap.pop();
      parent[a.index] = next;
      parent[b.index] = next;
      heap.push({a.weight + b.weight, next++});
    }
    int longest = 0;
    for (int i = 0; i < n; ++i) {
      lengths[i] = 0;
      if (freq[i] == 0) continue;
      for (int p = parent[i]; p != -1; p = parent[p]) ++lengths[i];
      longest = std::max(longest, lengths[i]);
    }
    if (longest <= max_bits) return lengths;
    for (auto& f : freq)
      if (f > 0) f = (f + 1) / 2;
  }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<uint32_t> Codes(const std::vector<int>& lengths) {
  std::array<uint32_t, kMaxCodeBits + 2> count{}, start{};
  for (int len : lengths) count[len]++;
  count[0] = 0;
  for (int len = 1; len <= kMaxCodeBits; ++len) start[len + 1] = (start[len] + count[len]) << 1;
  std::vector<uint32_t> codes(lengths.size(), 0);
  for (size_t i = 0; i < lengths.size(); ++i)
    if (lengths[i] > 0) codes[i] = start[lengths[i]]++;
  return codes;
}

struct Table {
  std::vector<int> lengths;
  std::vector<uint32_t> codes;
  int single = -1;  // the one symbol of a one-symbol table (coded with 0 bits)
};

Table MakeTable(const std::vector<uint32_t>& freq) {
  Table table;
  int used = 0;
  for (size_t i = 0; i < freq.size(); ++i)
    if (freq[i] > 0) ++used, table.single = static_cast<int>(i);
  if (used >= 2) table.single = -1;
  if (used == 0) table.single = 0;
  table.lengths = CodeLengths(freq, kMaxCodeBits);
  table.codes = Codes(table.lengths);
  return table;
}

void PutSymbol(BitWriter& bits, const Table& table, int symbol) {
  if (table.single >= 0) return;
  bits.Put(table.lengths[symbol], table.codes[symbol]);
}

int TrimmedCount(const std::vector<int>& lengths) {
  int n = static_cast<int>(lengths.size());
  while (n > 0 && lengths[n - 1] == 0) --n;
  return n;
}

// Sends the lengths of the code-length table or the distance table.
void PutPtLengths(BitWriter& bits, const Table& table, int count_bits, int special) {
  if (table.single >= 0) {
    bits.Put(count_bits, 0);
    bits.Put(count_bits, static_cast<uint32_t>(table.single));
    return;
  }
  int n = TrimmedCount(table.lengths);
  if (special >= 0) n = std::max(n, special);  // readers expect the first three always
  bits.Put(count_bits, static_cast<uint32_t>(n));
  for (int i = 0; i < n;) {
    const int len = table.lengths[i++];
    if (len <= 6)
      bits.Put(3, static_cast<uint32_t>(len));
    else
      bits.Put(len - 3, (1u << (len - 3)) - 2);
    if (i == special) {
      int zeros = 0;
      while (i < 6 && i < n && table.lengths[i] == 0) ++i, ++zeros;
      bits.Put(2, static_cast<uint32_t>(zeros));
    }
  }
}

// The literal/length code lengths as code-length symbols: 0 = one zero, 1 = 3..18
// zeros (+4 bits), 2 = 20..531 zeros (+9 bits), k + 2 = length k.
struct CLenSymbol {
  int symbol;
  int extra_bits;
  uint32_t extra;
};
std::vector<CLenSymbol> CLenSymbols(const std::vector<int>& lengths) {
  std::vector<CLenSymbol> out;
  const int n = TrimmedCount(lengths);
  for (int i = 0; i < n;) {
    if (lengths[i] != 0) {
      out.push_back({lengths[i++] + 2, 0, 0});
      continue;
    }
    int run = 0;
    while (i < n && lengths[i] == 0) ++i, ++run;
    if (run <= 2) {
      for (int k = 0; k < run; ++k) out.push_back({0, 0, 0});
    } else if (run <= 18) {
      out.push_back({1, 4, static_cast<uint32_t>(run - 3)});
    } else if (run == 19) {
      out.push_back({0, 0, 0});
      out.push_back({1, 4, 15});
    } else {
      out.push_back({2, kCBits, static_cast<uint32_t>(run - 20)});
    }
  }
  return out;
}

struct Code {
  uint16_t symbol;    // literal byte, or 253 + match length
  uint16_t distance;  // match distance - 1
};

int DistanceClass(uint32_t value) {
  int bits = 0;
  while (value > 0) ++bits, value >>= 1;
  return bits;
}

void PutBlock(BitWriter& bits, const std::vector<Code>& codes) {
  std::vector<uint32_t> cfreq(kNC, 0), pfreq(kNP, 0);
  for (const Code& code : codes) {
    cfreq[code.symbol]++;
    if (code.symbol >= 256) pfreq[DistanceClass(code.distance)]++;
  }
  const Table ctable = MakeTable(cfreq);
  const Table ptable = MakeTable(pfreq);

  bits.Put(16, static_cast<uint32_t>(codes.size()));
  if (ctable.single >= 0) {
    bits.Put(kTBits, 0);
    bits.Put(kTBits, 0);
    bits.Put(kCBits, 0);
    bits.Put(kCBits, static_cast<uint32_t>(ctable.single));
  } else {
    const std::vector<CLenSymbol> clen = CLenSymbols(ctable.lengths);
    std::vector<uint32_t> tfreq(kNT, 0);
    for (const auto& s : clen) tfreq[s.symbol]++;
    const Table ttable = MakeTable(tfreq);
    PutPtLengths(bits, ttable, kTBits, 3);
    bits.Put(kCBits, static_cast<uint32_t>(TrimmedCount(ctable.lengths)));
    for (const auto& s : clen) {
      PutSymbol(bits, ttable, s.symbol);
      if (s.extra_bits) bits.Put(s.extra_bits, s.extra);
    }
  }
  PutPtLengths(bits, ptable, kPBits, -1);

  for (const Code& code : codes) {
    PutSymbol(bits, ctable, code.symbol);
    if (code.symbol < 256) continue;
    const int cls = DistanceClass(code.distance);
    PutSymbol(bits, ptable, cls);
    if (cls > 1) bits.Put(cls - 1, code.distance & ((1u << (cls - 1)) - 1));
  }
}

}  // namespace

std::string Lh5Encode(std::string_view data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const size_t size = data.size();
  constexpr size_t kHashSize = 1 << 15;
  std::vector<int64_t> head(kHashSize, -1);
  std::vector<int64_t> prev(size, -1);
  auto hash = [&](size_t at) {
    return ((bytes[at] << 10) ^ (bytes[at + 1] << 5) ^ bytes[at + 2]) & (kHashSize - 1);
  };
  auto insert = [&](size_t at) {
    if (at + kMinMatch > size) return;
    const size_t h = hash(at);
    prev[at] = head[h];
    head[h] = static_cast<int64_t>(at);
  };

  BitWriter bits;
  std::vector<Code> block;
  block.reserve(kBlockCodes);
  size_t pos = 0;
  while (pos < size) {
    size_t best_len = 0, best_dist = 0;
    if (pos + kMinMatch <= size) {
      const size_t limit = std::min(kMaxMatch, size - pos);
      int chain = 0;
      for (int64_t cand = head[hash(pos)]; cand >= 0 && chain < kMaxChain;
           cand = prev[cand], ++chain) {
        const size_t dist = pos - static_cast<size_t>(cand);
        if (dist >= kWindow) break;  // the reader's window holds 8191 bytes back
        size_t len = 0;
        while (len < limit && bytes[cand + len] == bytes[pos + len]) ++len;
        if (len > best_len) {
          best_len = len;
          best_dist = dist;
          if (len == limit) break;
        }
      }
    }
    if (best_len >= kMinMatch) {
      block.push_back({static_cast<uint16_t>(256 + best_len - kMinMatch),
                       static_cast<uint16_t>(best_dist - 1)});
      for (size_t k = 0; k < best_len; ++k) insert(pos + k);
      pos += best_len;
    } else {
      block.push_back({bytes[pos], 0});
      insert(pos);
      ++pos;
    }
    if (block.size() == kBlockCodes) {
      PutBlock(bits, block);
      block.clear();
    }
  }
  if (!block.empty()) PutBlock(bits, block);
  return bits.Finish();
}

}  // namespace nx
