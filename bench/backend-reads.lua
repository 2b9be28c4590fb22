-- wrk's side of bench/backend-reads: each thread is one client with one kept-alive connection
-- (wrk -t N -c N), reading its own device's profile signed as the game signs it, each request
-- with the nonce of the answer before. nginx answers a profile read's constant text, nonce and
-- all, so the client signs and parses there just the same: both are measured by the same client
-- doing the same work. The first request of each is unsigned, for a nonce. A thread's device is "bench-device-<its number>", registered by the bench's own clients.
local bit = require("bit")
local band, bor, bxor, bnot = bit.band, bit.bor, bit.bxor, bit.bnot
local rshift, lshift, ror, tobit = bit.rshift, bit.lshift, bit.ror, bit.tobit

local SECRET = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d"
local PATH = "/profile/v1/get"

local K = {
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
}
for i = 1, 64 do K[i] = tobit(K[i]) end

local W = {}
local function blocks(text, h)
  for at = 1, #text, 64 do
    for i = 0, 15 do
      local a, b, c, d = text:byte(at + i * 4, at + i * 4 + 3)
      W[i] = bor(lshift(a, 24), lshift(b, 16), lshift(c, 8), d)
    end
    for i = 16, 63 do
      local w15, w2 = W[i - 15], W[i - 2]
      local s0 = bxor(ror(w15, 7), ror(w15, 18), rshift(w15, 3))
      local s1 = bxor(ror(w2, 17), ror(w2, 19), rshift(w2, 10))
      W[i] = tobit(W[i - 16] + s0 + W[i - 7] + s1)
    end
    local a, b, c, d, e, f, g, hh = h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8]
    for i = 0, 63 do
      local S1 = bxor(ror(e, 6), ror(e, 11), ror(e, 25))
      local ch = bxor(band(e, f), band(bnot(e), g))
      local t1 = tobit(hh + S1 + ch + K[i + 1] + W[i])
      local S0 = bxor(ror(a, 2), ror(a, 13), ror(a, 22))
      local maj = bxor(band(a, b), band(a, c), band(b, c))
      local t2 = tobit(S0 + maj)
      hh, g, f, e, d, c, b, a = g, f, e, tobit(d + t1), c, b, a, tobit(t1 + t2)
    end
    h[1], h[2], h[3], h[4] = tobit(h[1] + a), tobit(h[2] + b), tobit(h[3] + c), tobit(h[4] + d)
    h[5], h[6], h[7], h[8] = tobit(h[5] + e), tobit(h[6] + f), tobit(h[7] + g), tobit(h[8] + hh)
  end
end

-- The digest's 32 bytes.
local function sha256(text)
  local length = #text
  local pad = 64 - (length + 9) % 64
  if pad == 64 then pad = 0 end
  local bits = length * 8
  text = text .. "\128" .. string.rep("\0", pad) .. string.char(
    0, 0, 0, 0, band(rshift(bits, 24), 255), band(rshift(bits, 16), 255),
    band(rshift(bits, 8), 255), band(bits, 255))
  local h = { tobit(0x6a09e667), tobit(0xbb67ae85), tobit(0x3c6ef372), tobit(0xa54ff53a),
              tobit(0x510e527f), tobit(0x9b05688c), tobit(0x1f83d9ab), tobit(0x5be0cd19) }
  blocks(text, h)
  local out = {}
  for i = 1, 8 do
    local v = h[i]
    out[i] = string.char(band(rshift(v, 24), 255), band(rshift(v, 16), 255), band(rshift(v, 8), 255),
                         band(v, 255))
  end
  return table.concat(out)
end

local function xorWith(key, byte)
  return (key:gsub(".", function(c) return string.char(bxor(c:byte(), byte)) end))
end

local function hmacHex(key, message)
  if #key > 64 then key = sha256(key) end
  key = key .. string.rep("\0", 64 - #key)
  local digest = sha256(xorWith(key, 0x5c) .. sha256(xorWith(key, 0x36) .. message))
  return (digest:gsub(".", function(c) return string.format("%02x", c:byte()) end))
end

-- As the server's key: the first halves of the device uid and the shared secret, the nonce value,
-- then the second halves (ASCII throughout, so a half is bytes).
local function signingKey(uid, nonceValue)
  local u, s = math.floor(#uid / 2), math.floor(#SECRET / 2)
  return uid:sub(1, u) .. SECRET:sub(1, s) .. nonceValue .. uid:sub(u + 1) .. SECRET:sub(s + 1)
end

local threads = {}
local counter = 0

function setup(thread)
  thread:set("number", counter)
  counter = counter + 1
  table.insert(threads, thread)
end

-- `failed` is a global: done() reads each thread's through thread:get.
local uid, session, value, signed
failed = 0

function init(args)
  uid = "bench-device-" .. number
  session, value, failed, signed = nil, "", 0, false
end

function request()
  local body = '{"nonceValue":"' .. value .. '","context":{"deviceUid":"' .. uid .. '"}}'
  if session then
    body = '{"nonceSession":"' .. session .. '","nonceValue":"' .. value ..
           '","context":{"deviceUid":"' .. uid .. '"}}'
  end
  local headers = { ["Content-Type"] = "application/json" }
  signed = session ~= nil
  if session then headers["x-cloud-signature"] = hmacHex(signingKey(uid, value), PATH .. body) end
  return wrk.format("POST", PATH, headers, body)
end

function response(status, headers, body)
  local s, v = body:match('"nonce":{"session":"(%x+)","value":"(%x+)"')
  if signed and (status ~= 200 or not body:find('"returnCode":0', 1, true)) then failed = failed + 1 end
  -- nginx's constant answers the same nonce every time: it is only posted to, never checked.
  if s then session, value = s, v end
end

function done(summary, latency, requests)
  local failures = 0
  for _, thread in ipairs(threads) do failures = failures + (thread:get("failed") or 0) end
  io.write(string.format("wrk: requests_per_s=%.1f/s p99_us=%.1f failures=%d\n",
                         summary.requests / (summary.duration / 1e6), latency:percentile(99), failures))
end
