"""Small helpers for writing the game's SVG pictures."""


def rgb(colour):
    r, g, b = colour
    return f"#{r:02x}{g:02x}{b:02x}"


class PixelCanvas:
    """A picture made of whole pixels, written as one crisp path per colour."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def body(self):
        background = self.pixels[0][0]
        runs = {}
        for y, row in enumerate(self.pixels):
            x = 0
            while x < self.width:
                colour = row[x]
                end = x
                while end + 1 < self.width and row[end + 1] == colour:
                    end += 1
                if colour != background:
                    runs.setdefault(colour, []).append(f"M{x} {y}h{end - x + 1}v1h-{end - x + 1}z")
                x = end + 1
        parts = [f'<rect width="{self.width}" height="{self.height}" fill="{rgb(background)}"/>']
        for colour, path in runs.items():
            parts.append(f'<path fill="{rgb(colour)}" d="{"".join(path)}"/>')
        return "\n".join(parts)

    def svg(self):
        return document(self.width, self.height, self.body(), crisp=True)


def document(width, height, body, crisp=False, defs=""):
    rendering = ' shape-rendering="crispEdges"' if crisp else ""
    defs_part = f"<defs>\n{defs}\n</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}"{rendering}>\n'
            f"{defs_part}{body}\n</svg>\n")
