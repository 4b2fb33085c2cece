-- Lua has no big integers: f is an array of base-1e14 limbs, least significant
-- first, so that limb * k + carry stays below 2^63 for k up to 90000.
local BASE = 100000000000000
local n = 20000
local f = {1}
local k = 1
while k <= n do
  local carry = 0
  for i = 1, #f do
    local v = f[i] * k + carry
    f[i] = v % BASE
    carry = v // BASE
  end
  while carry > 0 do
    f[#f + 1] = carry % BASE
    carry = carry // BASE
  end
  k = k + 1
end
local parts = {string.format("%d", f[#f])}
for i = #f - 1, 1, -1 do
  parts[#parts + 1] = string.format("%014d", f[i])
end
print(table.concat(parts))
